/*
 * Holds the one backend in a function-local static and creates a null backend only when backend()
 * finds none.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

// Owns the backend; after its destruction at exit, clips released late find no backend.
struct BackendSlot {
    std::unique_ptr<AudioBackend> backend;
    ~BackendSlot() {
        backend.reset();
        gone = true;
    }
    // Static, so ReleaseClip can still read it after the slot object has been destroyed.
    static inline bool gone = false;
};

BackendSlot& Slot() {
    static BackendSlot slot;
    return slot;
}

}  // namespace

AudioBackend& Audio::backend() {
    BackendSlot& s = Slot();
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    BackendSlot& s = Slot();
    // Voices are stopped while the old backend is still whole, since StopAll relies on its virtual
    // functions.
    if (s.backend) s.backend->StopAll();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void Audio::ReleaseClip(const AudioClip& clip) {
    if (BackendSlot::gone) return;
    BackendSlot& s = Slot();
    if (s.backend) s.backend->Release(clip);
}

}  // namespace engine
