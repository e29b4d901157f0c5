// Resource loaders of the render layer: sprites from .svg (rasterised at the game
// view's pixel density) or .png files, packed into one atlas owned by the loader.
#pragma once

namespace engine {

class Resources;
class RenderSystem;

/// Registers the Sprite loader. Sprites are rasterised for the game view's size at
/// the time they are first loaded; without `pixels` they get their shape only (an
/// engine whose frames are never shown, see SpriteAtlas).
void RegisterRenderLoaders(Resources& resources, RenderSystem& render, bool pixels = true);

}  // namespace engine
