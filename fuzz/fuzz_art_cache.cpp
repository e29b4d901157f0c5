// An entry of the rasterised-art cache, whatever the file in the cache folder holds
// (a crash mid-write by an older build, another program's file, a disk error): it is
// either a miss or a surface of exactly the size asked for, never a crash or a read
// past the end.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/ArtCache.h"

namespace {

constexpr const char* SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>)";

std::vector<std::string> Seeds() {
    // A whole entry of 4 x 3 pixels, one cut short, one of another size.
    std::string whole = std::string("QVA1") + std::string("\x04\0\0\0\x03\0\0\0", 8) + std::string(48, '\x7f');
    return {whole, whole.substr(0, 30), std::string("QVA1") + std::string("\x03\0\0\0\x04\0\0\0", 8)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::WriteSeedsIfAsked(Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchRoot root;
    engine::ArtCache::SetFolder(root.path().string());
    const std::string entry = engine::ArtCache::EntryPath(SVG, 4, 3);
    root.Write(entry.substr(root.path().string().size() + 1), fuzz::Bytes(data, size));
    SDL_Surface* s = engine::ArtCache::Load(SVG, 4, 3);
    if (s) {
        fuzz::Check(s->w == 4 && s->h == 3, "a hit has the size asked for");
        fuzz::Check(size == 12 + 4 * 3 * 4, "only a whole entry is a hit");
        SDL_FreeSurface(s);
    }
    return 0;
}
