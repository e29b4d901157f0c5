// Resource loader of the skeleton layer: skeleton data by resource path
// ("Skeletons/ships/ship1"), its sprites resolved through the Sprite loader.
#pragma once

namespace engine {

class Resources;

/// Registers the SkeletonData loader.
void RegisterSkeletonLoaders(Resources& resources);

}  // namespace engine
