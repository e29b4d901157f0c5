// Resource loader of the audio layer: clips by resource path ("Audios/Effect/coin01").
#pragma once

namespace engine {

class Resources;

/// Registers the AudioClip loader; clips are named by their resource path.
void RegisterAudioLoaders(Resources& resources);

}  // namespace engine
