// Internal to the tween module: the state of one pooled tween or sequence. Only the
// module's .cpp files include this; everyone else goes through Tween handles.
//
// Time positions are doubles so that float frame steps summed over long or looping
// tweens land where they should; values are up to four floats, interpolated
// component-wise and converted to the tween's type by its accessors.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

inline constexpr uint32_t NO_SLOT = 0xFFFFFFFFu;

/// The getter / setter pair through which a tween reads and writes its value.
template <class T>
struct Accessors {
    std::function<void(T)> set;  // first: written every frame, read once
    std::function<T()> get;
};
using AnyAccessors = std::variant<std::monostate, Accessors<float>, Accessors<int>, Accessors<Vector2>,
                                  Accessors<Vector3>, Accessors<Color>>;

/// A value of any tweenable type, as up to four floats.
struct Value4 {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

/// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    double time = 0.0;         // start on the timeline (a nested tween's own delay included)
    double span = 0.0;         // length of all its loops; 0 for a callback
    uint32_t child = NO_SLOT;  // the nested tween, or NO_SLOT for a callback
    std::function<void()> callback;
};

// Laid out hot first: an update of a running tween touches the first few cache
// lines only (identity, timing, values, target, setter, per-frame callbacks).
struct TweenSlot {
    // Identity.
    uint32_t generation = 0;    // 0: free, or killed and waiting to be recycled
    uint32_t stamp = 0;         // bumped by Kill / Restart / Complete (see TweenManager::Guard)
    uint32_t parent = NO_SLOT;  // the sequence that drives this tween

    // Settings and play state.
    int loops = 1;      // -1: infinite
    int completed = 0;  // loops completed
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t components = 0;  // floats used in the values
    bool isSequence = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool angles = false;
    bool playing = true;
    bool started = false;
    bool complete = false;       // completed == loops and position == duration
    bool fromApplied = false;    // From(): start and end resolved at the From() call
    bool inclusiveNext = false;  // a sequence's next sweep fires callbacks at its start point
    bool hasTarget = false;
    bool nestedTargets = false;  // some nested tween (at any depth) has a target
    double delay = 0.0;
    double delayElapsed = 0.0;
    double duration = 0.0;  // of one loop; a sequence's is its timeline's length
    double position = 0.0;  // within the current loop

    // Value.
    Value4 start, end;

    // Target: the object itself, and its GameObject when the target is a component.
    ObjectId target;
    ObjectId targetOwner;

    AnyAccessors accessors;
    std::function<void()> onUpdate, onStepComplete, onComplete;

    // Cold: read when the tween starts or dies.
    Value4 given;
    std::function<void()> onStart, onKill;

    // Sequence timeline; items are fixed once the sequence has started.
    std::vector<SequenceItem> items;
    double playhead = 0.0;
    double lastInsert = 0.0;  // where Join puts the next tween

    /// Back to the defaults, keeping the timeline's capacity for reuse.
    void Clear() {
        std::vector<SequenceItem> keep = std::move(items);
        keep.clear();
        *this = TweenSlot{};
        items = std::move(keep);
    }
};

}  // namespace engine::detail
