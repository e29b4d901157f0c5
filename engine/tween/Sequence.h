// Sequence: a tween whose timeline is made of other tweens, intervals and
// callbacks. Build it, then it plays like any tween (delay, loops, ease, controls):
//
//   Sequence::Create()
//       .Append(DOMoveY(t, 2.0f, 0.3f))
//       .Join(DOScale(t, 1.2f, 0.3f))
//       .AppendInterval(0.5f)
//       .AppendCallback([this] { _ready = true; });
//
// What must stay true:
// - Nested tweens are driven by the sequence only; they read their start values
//   when the playhead first reaches them and die with the sequence.
// - A callback fires exactly once each time the playhead crosses its position, in
//   time order with the tweens around it, however many positions one frame crosses;
//   a callback at time 0 fires on the first update.
// - A sequence can be changed only until it starts; a tween can be nested only
//   before it has started and in one sequence.
// - Complete() (and Kill(true)) jumps to the end without firing the sequence's own
//   callbacks, which mark moments that were skipped; nested tweens still fire theirs.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

/// Handle to a sequence; a Tween with a timeline.
class Sequence : public Tween {
public:
    /// An empty handle.
    Sequence() = default;
    /// Creates an empty sequence in the current TweenManager.
    static Sequence Create();

    // -- Building (until the sequence starts) ------------------------------------
    /// Adds `tween` at the end of the timeline.
    Sequence Append(Tween tween) const;
    /// Adds `tween` at the start time of the tween (or interval) added last.
    Sequence Join(Tween tween) const;
    /// Adds `tween` at `atTime` seconds.
    Sequence Insert(float atTime, Tween tween) const;
    /// Adds `tween` at the start, pushing everything else back by its length.
    Sequence Prepend(Tween tween) const;
    /// Adds `seconds` of nothing at the end.
    Sequence AppendInterval(float seconds) const;
    /// Adds `seconds` of nothing at the start, pushing everything back.
    Sequence PrependInterval(float seconds) const;
    /// Adds a callback at the end of the timeline.
    Sequence AppendCallback(std::function<void()> callback) const;
    /// Adds a callback at `atTime` seconds.
    Sequence InsertCallback(float atTime, std::function<void()> callback) const;

    // -- The chainable settings of Tween, returning the sequence -------------------
    /// See Tween::SetEase; applies to the whole timeline.
    Sequence SetEase(Ease ease) const {
        Tween::SetEase(ease);
        return *this;
    }
    /// See Tween::SetDelay.
    Sequence SetDelay(float seconds) const {
        Tween::SetDelay(seconds);
        return *this;
    }
    /// See Tween::SetLoops.
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const {
        Tween::SetLoops(loops, type);
        return *this;
    }
    /// See Tween::SetUpdate.
    Sequence SetUpdate(bool unscaled) const {
        Tween::SetUpdate(unscaled);
        return *this;
    }
    /// See Tween::SetAutoKill.
    Sequence SetAutoKill(bool autoKill = true) const {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    /// See Tween::SetTarget.
    Sequence SetTarget(Object* target) const {
        Tween::SetTarget(target);
        return *this;
    }
    /// See Tween::OnStart.
    Sequence OnStart(std::function<void()> cb) const {
        Tween::OnStart(std::move(cb));
        return *this;
    }
    /// See Tween::OnUpdate.
    Sequence OnUpdate(std::function<void()> cb) const {
        Tween::OnUpdate(std::move(cb));
        return *this;
    }
    /// See Tween::OnStepComplete.
    Sequence OnStepComplete(std::function<void()> cb) const {
        Tween::OnStepComplete(std::move(cb));
        return *this;
    }
    /// See Tween::OnComplete.
    Sequence OnComplete(std::function<void()> cb) const {
        Tween::OnComplete(std::move(cb));
        return *this;
    }
    /// See Tween::OnKill.
    Sequence OnKill(std::function<void()> cb) const {
        Tween::OnKill(std::move(cb));
        return *this;
    }
    /// See Tween::Pause.
    Sequence Pause() const {
        Tween::Pause();
        return *this;
    }
    /// See Tween::Play.
    Sequence Play() const {
        Tween::Play();
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
