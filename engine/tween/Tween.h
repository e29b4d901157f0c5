// Tween: a small value handle (slot index + generation) to one running tween or
// sequence in the TweenManager's pool. Handles are copied freely and never own
// anything; once the tween is killed every copy reads as inactive and every call on
// it is a harmless no-op. Setters return the handle so that set-up chains read as
// one line:
//
//   DOMove(t, {0, 5, 0}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete([] { ... });
//
// What must stay true:
// - A handle is two integers; generations are unique in the process, so a handle
//   never aliases a later tween in a reused slot (or in another manager).
// - Settings made before the tween starts (relative, From, rotate mode) apply when
//   it starts, i.e. after its delay; values are read from the target at that moment.
// - A tween appended to a Sequence is driven by it: its own controls (Kill, Pause,
//   Complete, ...) do nothing, and delay / loops can no longer be changed.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;
namespace detail {
struct TweenSlot;
}

/// How a tween with several loops repeats: from the start, or back and forth.
enum class LoopType : uint8_t { Restart, Yoyo };

/// How a tween of angles turns: the shortest way, or by the literal difference
/// (so 0 to 360 is a full turn).
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

/// Handle to a tween (or, through Sequence, a sequence).
class Tween {
public:
    /// An empty handle: inactive, every call a no-op.
    Tween() = default;

    // -- Settings (chainable) ----------------------------------------------------
    /// The easing curve (default OutQuad; Linear for sequences).
    Tween SetEase(Ease ease) const;
    /// Seconds to wait before starting; the start value is read once it has elapsed.
    Tween SetDelay(float seconds) const;
    /// Number of loops (-1 = infinite, 0 counts as 1). In Yoyo each direction is one loop.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// true: advances by unscaled time and keeps running at time scale 0.
    Tween SetUpdate(bool unscaled) const;
    /// The end value becomes start + the given value.
    Tween SetRelative(bool relative = true) const;
    /// Plays from the given value to the current one; jumps to the given value now.
    Tween From() const;
    /// Killed on completion (default true); false keeps it for Restart.
    Tween SetAutoKill(bool autoKill = true) const;
    /// The object the tween belongs to: it dies with it and Tweens::Kill(target) finds it.
    Tween SetTarget(Object* target) const;
    /// Treats the components of the value as angles in degrees, turned as `mode` says.
    Tween SetRotateMode(RotateMode mode) const;

    // -- Callbacks (chainable; each replaces the previous one) -------------------
    /// When the tween starts, after its delay (once).
    Tween OnStart(std::function<void()> callback) const;
    /// After every update that changed the value.
    Tween OnUpdate(std::function<void()> callback) const;
    /// At the end of each loop, the last one included.
    Tween OnStepComplete(std::function<void()> callback) const;
    /// After the last loop, once the end value is set; never for infinite loops.
    Tween OnComplete(std::function<void()> callback) const;
    /// When the tween is killed, however that happens.
    Tween OnKill(std::function<void()> callback) const;

    // -- Control -------------------------------------------------------------------
    /// Kills the tween; with `complete` it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const;
    /// Jumps to the end (all loops), firing OnComplete; no effect on infinite loops.
    void Complete() const;
    /// Stops advancing until Play.
    Tween Pause() const;
    /// Resumes a paused tween.
    Tween Play() const;
    /// Back to the start values and the start of the delay, playing.
    void Restart() const;

    // -- Queries -------------------------------------------------------------------
    /// Alive: not killed (and not an empty handle).
    bool IsActive() const;
    /// Alive, not paused and not complete (a tween in its delay is playing).
    bool IsPlaying() const;
    /// Reached its end (observable in OnComplete, or with SetAutoKill(false)).
    bool IsComplete() const;
    /// Seconds of one loop, or of all loops (infinity for infinite loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    /// Seconds played, delay excluded; within the current loop only if !includeLoops.
    float Elapsed(bool includeLoops = true) const;
    /// Loops completed so far.
    int CompletedLoops() const;

    /// Same tween (or both empty).
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    /// The slot of this tween in the current manager, or null once it is gone.
    detail::TweenSlot* Slot() const;
    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0: empty
};

}  // namespace engine
