#include "engine/text/Fonts.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontFile {
    const char* path;
    std::vector<const char*> files;      // first one installed wins
    std::vector<const char*> boldFiles;  // the bold style, when the family has one
};

// Resource paths of the interface faces → files installed by Debian's font packages.
const std::vector<FontFile>& FontFiles() {
    static const std::vector<FontFile> table{
        {"Fonts/Display",
         {"/usr/share/fonts/opentype/jura/Jura-Bold.otf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
         {}},
        {"Fonts/Body",
         {"/usr/share/fonts/truetype/play/Play-Regular.ttf", "/usr/share/fonts/opentype/play/Play-Regular.otf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
         {"/usr/share/fonts/truetype/play/Play-Bold.ttf", "/usr/share/fonts/opentype/play/Play-Bold.otf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    };
    return table;
}

std::string FirstInstalled(const std::vector<const char*>& files, const std::string& path) {
    std::error_code ec;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!std::filesystem::exists(files[i], ec)) continue;
        if (i > 0)
            Log::Warning(path + ": " + files[0] + " is not installed (see tools/setup/packages.txt); using " +
                         files[i]);
        return files[i];
    }
    return {};
}

// Leaked on purpose: fonts hold textures whose uploads are released through the
// render backends' registry, which may be gone by the time statics are destroyed.
std::unordered_map<std::string, std::unique_ptr<Font>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::unique_ptr<Font>>();
    return *cache;
}

std::unordered_set<std::string>& Reported() {
    static auto* reported = new std::unordered_set<std::string>();
    return *reported;
}

}  // namespace

std::string Fonts::InstalledFile(const std::string& path) {
    for (const FontFile& f : FontFiles())
        if (path == f.path) return FirstInstalled(f.files, path);
    return {};
}

Font* Fonts::Get(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    const FontFile* known = nullptr;
    for (const FontFile& f : FontFiles())
        if (path == f.path) known = &f;
    // A known face with no installed file gives "", which skips LoadFont and ends in the error
    // branch below.
    std::string file = known ? FirstInstalled(known->files, path) : path;
    std::unique_ptr<Font> font;
    if (!file.empty()) font = LoadFont(file);
    if (!font) {
        if (Reported().insert(path).second)
            Log::Error("font '" + path + "': " + (known ? "none of its files is installed" : "cannot be read"));
        return nullptr;
    }
    // Without a bold file the Font keeps synthesising bold from its normal file, as happens for
    // "Fonts/Display".
    if (known && !known->boldFiles.empty()) {
        std::string bold = FirstInstalled(known->boldFiles, path);
        if (!bold.empty()) font->SetStyleFile(FontStyle::Bold, bold);
    }
    // Taken before the move empties `font`; the object itself stays where it is, even when the map
    // rehashes.
    Font* raw = font.get();
    cache[path] = std::move(font);
    return raw;
}

void Fonts::Register(const std::string& path, std::unique_ptr<Font> font) { Cache()[path] = std::move(font); }

}  // namespace engine
