// Resource loader of the audio layer: clips by resource path ("Audios/Effect/coin01").
#pragma once

namespace engine {

class Resources;

/// Registers the AudioClip loader; clips are named by their resource path. Without
/// `sound` the clips have their lengths but no samples (LoadAudioClipLength): for an
/// engine that is never heard.
void RegisterAudioLoaders(Resources& resources, bool sound = true);

}  // namespace engine
