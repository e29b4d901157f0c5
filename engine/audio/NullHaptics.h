// The haptics backend of headless runs and tests: feels nothing, records each call
// in order so that a test can check that the ship's hit vibrated and its death
// pulsed (or that switched-off haptics stayed silent).
#pragma once

#include <vector>

#include "engine/audio/Haptics.h"

namespace engine {

class NullHaptics final : public HapticsBackend {
public:
    NullHaptics() { _calls.reserve(64); }
    /// Makes a null backend the process-wide one and returns it (tests).
    static NullHaptics& Install();

    void Play(HapticKind kind) override { _calls.push_back(kind); }
    /// Every call so far, oldest first.
    const std::vector<HapticKind>& calls() const { return _calls; }
    /// Calls of one kind.
    int Count(HapticKind kind) const;
    void Clear() { _calls.clear(); }

private:
    std::vector<HapticKind> _calls;
};

}  // namespace engine
