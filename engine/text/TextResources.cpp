/*
 * Registers one loader for font files and for ".font" files, which are first resolved to an
 * installed file; both then go through LoadFont.
 */
#include "engine/text/TextResources.h"

#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/Fonts.h"

namespace engine {

void RegisterTextLoaders(Resources& resources) {
    std::vector<std::string> extensions{".font"};
    for (const std::string& e : FontFileExtensions()) extensions.push_back(e);
    resources.RegisterLoader<Font>(extensions, [](ResourceFile& file) -> std::unique_ptr<Font> {
        std::string path = file.file().string();
        if (file.extension() == ".font") {
            std::string text;
            if (!file.ReadText(text)) return nullptr;
            std::istringstream lines(text);
            std::string line, face;
            while (std::getline(lines, line)) {
                // Blank lines and '#' comments are skipped; if nothing else follows, `face` stays
                // empty and matches no installed face.
                if (line.empty() || line[0] == '#') continue;
                face = line;
                break;
            }
            // Yields the face's normal file only, so this Font gets no separate bold file, unlike
            // one from Fonts::Get.
            path = Fonts::InstalledFile(face);
            if (path.empty()) {
                file.Error("", "'" + face + "' is not an installed face (see engine/text/Fonts.h)");
                return nullptr;
            }
        }
        std::unique_ptr<Font> font = LoadFont(path);
        if (!font) file.Error("", "cannot read the font file " + path);
        return font;
    });
}

}  // namespace engine
