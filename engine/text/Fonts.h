// The fonts of the game by resource path. The interface uses two faces, installed
// from Debian's font packages (tools/setup/packages.txt):
//
//   "Fonts/Display"  Jura Bold (fonts-jura), for titles, numbers and buttons
//   "Fonts/Body"     Play (fonts-play; Play Bold as its bold style), for running text
//
// The table of installed files is FontFiles() in Fonts.cpp. A path that is not in
// the table is read as a font file (.ttf / .otf), so content may also ship its own.
// When a package is missing the path falls back to DejaVu (always installed with
// SDL2_ttf's dependencies), with a warning naming the file that was not found.
//
// Fonts are kept for the whole process: glyph atlases are expensive to rebuild and
// every engine of a test run shares them.
#pragma once

#include <string>

#include "engine/text/Font.h"

namespace engine {

class Fonts {
public:
    static constexpr const char* DISPLAY = "Fonts/Display";
    static constexpr const char* BODY = "Fonts/Body";

    /// The font at a resource path ("Fonts/Display") or a font file; null (logged once) if none can be read.
    static Font* Get(const std::string& path);
    /// Makes `path` name `font` (tests, fonts built elsewhere); the library keeps it.
    static void Register(const std::string& path, std::unique_ptr<Font> font);
    /// The installed file a resource path maps to, or "" if it maps to none.
    static std::string InstalledFile(const std::string& path);
};

}  // namespace engine
