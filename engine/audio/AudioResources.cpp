/*
 * Teaches the resource system to turn audio files into named clips, passing load failures to the
 * resource file's error report.
 */
#include "engine/audio/AudioResources.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioLoaders(Resources& resources) {
    resources.RegisterLoader<AudioClip>(AudioClipExtensions(), [](ResourceFile& file) -> std::unique_ptr<AudioClip> {
        std::string error;
        std::unique_ptr<AudioClip> clip = LoadAudioClip(file.file().string(), error);
        if (!clip) {
            file.Error("", error);
            return nullptr;
        }
        // LoadAudioClip gets only the disk path, so the resource path is filled in here.
        clip->SetName(file.path());
        return clip;
    });
}

}  // namespace engine
