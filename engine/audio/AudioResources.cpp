#include "engine/audio/AudioResources.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioLoaders(Resources& resources, bool sound) {
    resources.RegisterLoader<AudioClip>(
        AudioClipExtensions(), [sound](ResourceFile& file) -> std::unique_ptr<AudioClip> {
            std::string error;
            std::unique_ptr<AudioClip> clip =
                sound ? LoadAudioClip(file.file().string(), error) : LoadAudioClipLength(file.file().string(), error);
            if (!clip) {
                file.Error("", error);
                return nullptr;
            }
            clip->SetName(file.path());
            return clip;
        });
}

}  // namespace engine
