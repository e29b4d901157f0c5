/*
 * Holds the one process-wide haptics backend and creates a recording null one on first use if none
 * was set.
 */
#include "engine/audio/Haptics.h"

#include "engine/audio/NullHaptics.h"

namespace engine {
namespace {

std::unique_ptr<HapticsBackend>& Current() {
    static std::unique_ptr<HapticsBackend> backend;
    return backend;
}

}  // namespace

HapticsBackend& Haptics::backend() {
    auto& b = Current();
    if (!b) b = std::make_unique<NullHaptics>();
    return *b;
}

// The previous backend is destroyed here, so references obtained earlier from backend() become
// invalid.
void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<NullHaptics>();
}

}  // namespace engine
