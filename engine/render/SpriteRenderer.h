// Draws one sprite at its object's transform, tinted, optionally flipped, with
// alpha or additive blending, or in greyscale for locked items.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteMaterial { Default, Additive, Greyscale };

class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    SpriteMaterial material = SpriteMaterial::Default;

    void Collect(DrawList& out, const WorldToScreen& view) override;
};

namespace detail {
template <>
struct EnumNames<SpriteMaterial> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"Default", 0}, {"Additive", 1}, {"Greyscale", 2}};
    }
};
}  // namespace detail

}  // namespace engine
