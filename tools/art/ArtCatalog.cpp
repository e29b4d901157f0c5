/*
 * Walks the art and skeleton folders under an assets directory and turns each matching file into
 * an entry with a resource path. Both walks skip what is not a regular file, build the path
 * relative to their own root with forward slashes, and sort at the end, since a directory iterator
 * promises no order. For SVG files the text is also read, to find the blend hint and an opening
 * comment. Nothing is cached: each call reads the disk again.
 */
#include "ArtCatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace artsheet {
namespace {

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string and
// no error, which the checks below treat as having no comment.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// True when the first thing after an optional XML declaration is a comment.
bool OpensWithComment(const std::string& text) {
    size_t at = 0;
    auto skipSpace = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    skipSpace();
    // `at` can be the text's size but never beyond it, so compare() does not throw on an empty or
    // all-blank text; it just finds no match.
    if (text.compare(at, 5, "<?xml") == 0) {
        size_t end = text.find("?>", at);
        if (end == std::string::npos) return false;
        at = end + 2;
        skipSpace();
    }
    if (text.compare(at, 4, "<!--") != 0) return false;
    size_t end = text.find("-->", at);
    if (end == std::string::npos) return false;
    // A comment that says something, not an empty marker.
    std::string body = text.substr(at + 4, end - at - 4);
    // Eight letters in total, spaces and digits not counted: "Hull, level 1" has nine and passes,
    // "ship" has four and does not.
    return std::count_if(body.begin(), body.end(), [](unsigned char c) { return std::isalpha(c); }) >= 8;
}

}  // namespace

std::vector<SpriteEntry> ListSprites(const std::string& assetsDir, const std::vector<std::string>& skipGroups) {
    std::vector<SpriteEntry> out;
    const fs::path root = fs::path(assetsDir) / "art";
    // A missing folder means an empty list; the iterator below would throw on it.
    if (!fs::is_directory(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        // The comparison is case-sensitive, so "SHIP.SVG" is not listed.
        if (ext != ".svg" && ext != ".png") continue;
        const fs::path rel = fs::relative(e.path(), root);
        SpriteEntry s;
        s.group = rel.parent_path().generic_string();
        // Only the first folder decides: skipping "ui" also drops "ui/icons". Without a slash
        // find() gives npos and substr() keeps the whole group, which is empty for a file directly
        // in art/.
        const std::string top = s.group.substr(0, s.group.find('/'));
        if (std::find(skipGroups.begin(), skipGroups.end(), top) != skipGroups.end()) continue;
        s.name = e.path().stem().string();
        s.path = "art/" + (rel.parent_path() / s.name).generic_string();
        s.file = e.path().string();
        if (ext == ".svg") {
            const std::string text = ReadFile(e.path());
            std::string blend;
            // `blend` counts only when the attribute was found; any value other than "additive"
            // leaves the flag false.
            s.additive = SvgRootAttribute(text, "data-blend", blend) && blend == "additive";
            s.hasComment = OpensWithComment(text);
        }
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const SpriteEntry& a, const SpriteEntry& b) { return a.path < b.path; });
    return out;
}

std::vector<SkeletonEntry> ListSkeletons(const std::string& assetsDir) {
    std::vector<SkeletonEntry> out;
    const fs::path root = fs::path(assetsDir) / "skeletons";
    if (!fs::is_directory(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string file = e.path().filename().string();
        // extension() would give just ".json" and let other JSON files in, so the whole double
        // suffix is tested, and then cut off: "ship0.skel.json" becomes "ship0".
        if (!EndsWith(file, ".skel.json")) continue;
        const fs::path rel = fs::relative(e.path(), root);
        const std::string stem = file.substr(0, file.size() - std::string(".skel.json").size());
        out.push_back({"skeletons/" + (rel.parent_path() / stem).generic_string(), e.path().string()});
    }
    std::sort(out.begin(), out.end(), [](const SkeletonEntry& a, const SkeletonEntry& b) { return a.path < b.path; });
    return out;
}

std::vector<std::string> Groups(const std::vector<SpriteEntry>& sprites) {
    // A linear search instead of a set, because a set would lose the order of first appearance.
    std::vector<std::string> groups;
    for (const SpriteEntry& s : sprites)
        if (std::find(groups.begin(), groups.end(), s.group) == groups.end()) groups.push_back(s.group);
    return groups;
}

}  // namespace artsheet
