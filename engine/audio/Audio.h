// The process-wide audio backend. Until a program installs a device backend (a
// windowed run: `Audio::SetBackend(SdlMixerBackend::OpenOrNull())`), everything
// plays on a null backend, so headless runs and tests need no set-up at all.
//
// What must stay true: backend() is never null, and replacing the backend stops
// every voice of the old one (handles of old voices then read "not playing").
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

class Audio {
public:
    /// The backend sounds play on; a null backend unless one was set.
    static AudioBackend& backend();
    /// Replaces the backend (null: a fresh null backend); the old one is closed.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// Suspends or resumes all sound (the application going to the background).
    static void SetPaused(bool paused) { backend().SetPaused(paused); }
    /// Called by a clip being destroyed: the backend stops it and frees its copy.
    static void ReleaseClip(const AudioClip& clip);
};

}  // namespace engine
