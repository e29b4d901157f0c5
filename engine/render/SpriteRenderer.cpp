/*
 * Hands a sprite to the draw list with its object's world matrix, tint and flips, skipping sprites
 * that are unset or fully transparent.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

QV_COMPONENT(SpriteRenderer, Renderer) {
    f.Add("sprite", &SpriteRenderer::sprite)
        .Add("color", &SpriteRenderer::color)
        .Add("flipX", &SpriteRenderer::flipX)
        .Add("flipY", &SpriteRenderer::flipY)
        .Add("material", &SpriteRenderer::material);
}

void SpriteRenderer::Collect(DrawList& out, const WorldToScreen& view) {
    if (!sprite || color.a <= 0.0f) return;
    // Greyscale travels as a separate flag and keeps alpha blending; only Additive changes the
    // blend mode.
    out.AddWorldSprite(*sprite, transform()->localToWorldMatrix(), view, color,
                       material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha,
                       material == SpriteMaterial::Greyscale, flipX, flipY);
}

}  // namespace engine
