/*
 * Records haptic calls in a list that tests can inspect and count by kind.
 */
#include "engine/audio/NullHaptics.h"

#include <algorithm>
#include <memory>

namespace engine {

NullHaptics& NullHaptics::Install() {
    auto backend = std::make_unique<NullHaptics>();
    // The reference stays valid after the move, until another backend is set.
    NullHaptics& ref = *backend;
    Haptics::SetBackend(std::move(backend));
    return ref;
}

int NullHaptics::Count(HapticKind kind) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), kind));
}

}  // namespace engine
