// Resource loader of the text layer. Fonts are named by resource path: a .ttf or
// .otf file shipped under the roots, or a small ".font" file whose first non-comment
// line names one of the installed faces of the Fonts library ("Fonts/Display").
#pragma once

namespace engine {

class Resources;

/// Registers the Font loader.
void RegisterTextLoaders(Resources& resources);

}  // namespace engine
