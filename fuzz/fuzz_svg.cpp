// SVG art as the game loads it: each input is written as a sprite file (art/, .svg) and
// rasterised by the sprite loader's own step (SpriteAtlas::LoadFile: the root's sprite
// settings, the declared size at the display density, SDL2_image's SVG reader, packing
// into an atlas), headless — no window, no renderer. A load either gives a sprite of the
// declared size or a reason.
//
// Each input gets an atlas of its own with small pages, so sprites do not pile up over a
// run (the game's atlas keeps every sprite for the life of the resource cache). Inputs
// whose declared size would rasterise to more than MAX_SIDE pixels a side, or is not a
// finite number, are skipped: bounding the declared size belongs to the loader itself,
// and without this cap the run would stall on one huge raster instead of exploring.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/SpriteAtlas.h"

namespace {

constexpr float DENSITY = 1.0f;  // the 720 × 1280 reference view
constexpr float MAX_SIDE = 2048;

fuzz::ScratchRoot* scratch = nullptr;

bool DeclaredSizeFits(const std::string& text) {
    for (const char* name : {"width", "height"}) {
        std::string value;
        if (!engine::SvgRootAttribute(text, name, value)) continue;
        const float length = std::strtof(value.c_str(), nullptr);
        if (!std::isfinite(length) || length * DENSITY > MAX_SIDE) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    scratch = new fuzz::ScratchRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    if (!DeclaredSizeFits(text)) return 0;
    const std::string file = scratch->Write("art/fuzz/input.svg", text).string();
    engine::SpriteAtlas atlas(256);
    std::string error;
    const engine::Sprite* sprite = atlas.LoadFile(file, "art/fuzz/input", DENSITY, &error);
    fuzz::Check((sprite != nullptr) == error.empty(), "a sprite or a reason");
    if (sprite) fuzz::Check(sprite->rect.width >= 1 && sprite->rect.height >= 1, "a sprite has pixels");
    return 0;
}
