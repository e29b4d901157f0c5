// quorvex-artsheet: renders the contact sheets of the match art (every sprite under
// assets/art and every skeleton under assets/skeletons) to PNG pages with the engine,
// and lists what failed to load. Run without arguments for the usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContactSheet.h"

namespace {

// Turns the command line into sheet options, has the sheets rendered, and prints the page paths
// and totals to standard output and the problems to standard error. The exit code is 2 for a bad
// command line, 1 when the report lists a problem, and 0 otherwise.
constexpr const char* USAGE =
    "usage: quorvex-artsheet OUT_DIR [--assets DIR] [--height PIXELS] [GROUP_OR_SKELETON...]\n"
    "  OUT_DIR            where the PNG pages are written\n"
    "  --assets DIR       the content root (default: the source tree's assets/)\n"
    "  --height PIXELS    page height, 9:16 pages (default 2560: twice the reference size)\n"
    "  GROUP_OR_SKELETON  only these, e.g. ships enemies skeletons/ships/ship0 (default: all)\n";

}  // namespace

int main(int argc, char** argv) {
    artsheet::SheetOptions options;
    options.assetsDir = QUORVEX_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The value is taken only if another argument follows, so a trailing --height falls
        // through to the dash test below and prints the usage.
        if ((a == "--assets" || a == "--height") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--assets") {
                options.assetsDir = v;
            } else {
                // Text that does not start with a number reads as 0, which the range test then
                // rejects.
                options.pageHeight = std::atoi(v.c_str());
                if (options.pageHeight < 320 || options.pageHeight > 8192) {
                    std::fputs("--height: expected 320 to 8192 pixels\n", stderr);
                    return 2;
                }
            }
        } else if (a.size() > 1 && a[0] == '-') {
            std::fputs(USAGE, stderr);
            return 2;
        } else if (options.outDir.empty()) {
            // The first plain argument is the output folder and later ones are filters: "out ships
            // enemies" writes to out and keeps two groups.
            options.outDir = a;
        } else {
            options.only.push_back(a);
        }
    }
    if (options.outDir.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const artsheet::SheetReport report = artsheet::RenderContactSheets(options);
    for (const std::string& page : report.pages) std::printf("%s\n", page.c_str());
    std::printf("%d sprites, %d skeletons, %zu pages\n", report.spriteCount, report.skeletonCount, report.pages.size());
    for (const std::string& p : report.problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
    // Pages already written stay listed even when the run reports failure, so a script must look
    // at the exit code too.
    return report.problems.empty() ? 0 : 1;
}
