/*
 * Implements the tween handle: each call looks its slot up again through the current manager, then
 * reads or changes that slot. When the lookup finds nothing, setters and controls do nothing and
 * queries return false or zero. Plain settings are written straight into the slot, while work that
 * touches the target value or ends, completes or rewinds a tween goes to TweenManager. Some
 * settings are refused once the tween has started or been nested, because the timeline or start
 * values already depend on them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

using detail::NO_SLOT;
using detail::TweenSlot;

namespace {

// Delay and loops decide where a nested tween sits on its sequence's timeline.
bool Locked(const TweenSlot& s, const char* what) {
    if (s.parent == NO_SLOT) return false;
    Log::Warning(std::string("Tween::") + what + ": the tween is nested in a sequence; set it before nesting");
    return true;
}

TweenManager& Manager() { return *TweenManager::Current(); }  // non-null whenever a slot was found

}  // namespace

// Gives null both for a dead handle and when there is no manager. Callers use the pointer within
// one call and do not store it.
TweenSlot* Tween::Slot() const {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Find(*this) : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenSlot* s = Slot()) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenSlot* s = Slot();
    if (!s || Locked(*s, "SetDelay")) return *this;
    if (s->started) {
        Log::Warning("Tween::SetDelay: the tween has already started");
        return *this;
    }
    // Negative delays become 0.
    s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenSlot* s = Slot();
    if (!s || Locked(*s, "SetLoops")) return *this;
    // Zero becomes 1 and anything below -1 becomes -1, so -5 means infinite and 3 stays 3. The
    // other code can then test loops < 0 for infinite.
    s->loops = loops == 0 ? 1 : std::max(-1, loops);
    s->loopType = type;
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (TweenSlot* s = Slot()) s->unscaled = unscaled;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    TweenSlot* s = Slot();
    if (!s || s->isSequence || s->started) return *this;
    s->relative = relative;
    // If From() has already been applied, the value it set was worked out with the old flag, so it
    // is applied again. This lets SetRelative come before or after From() in a chain.
    if (s->fromApplied) Manager().ApplyFrom(*s);
    return *this;
}

Tween Tween::From() const {
    TweenSlot* s = Slot();
    if (!s) return *this;
    if (s->isSequence) {
        Log::Warning("Tween::From: a sequence has no value of its own");
        return *this;
    }
    // ApplyFrom touches the target at once, so the targets must still be alive. The fromApplied
    // test makes a second From() do nothing.
    if (s->started || s->fromApplied || !Manager().TargetsAlive(*s)) return *this;
    Manager().ApplyFrom(*s);
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenSlot* s = Slot()) s->autoKill = autoKill;
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (Slot()) Manager().SetTargetOf(_index, target);
    return *this;
}

Tween Tween::SetRotateMode(RotateMode mode) const {
    TweenSlot* s = Slot();
    if (!s || s->isSequence || s->started) return *this;
    // Set together with the mode: without this flag the components are not marked as angles.
    s->angles = true;
    s->rotateMode = mode;
    return *this;
}

// Like the other callback setters, this has no started or nested check, so a callback can be
// replaced on a running tween or one inside a sequence.
Tween Tween::OnStart(std::function<void()> callback) const {
    if (TweenSlot* s = Slot()) s->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenSlot* s = Slot()) s->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (TweenSlot* s = Slot()) s->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSlot* s = Slot()) s->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (TweenSlot* s = Slot()) s->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    TweenSlot* s = Slot();
    if (s && s->parent == NO_SLOT) Manager().KillRoot(_index, complete);  // nested ones die with their sequence
}

void Tween::Complete() const {
    if (Slot()) Manager().CompleteSlot(_index);
}

Tween Tween::Pause() const {
    TweenSlot* s = Slot();
    // A nested tween ignores this, since its sequence drives it; pause the sequence instead.
    if (s && s->parent == NO_SLOT) s->playing = false;
    return *this;
}

Tween Tween::Play() const {
    TweenSlot* s = Slot();
    if (s && s->parent == NO_SLOT) s->playing = true;
    return *this;
}

void Tween::Restart() const {
    if (Slot()) Manager().RestartSlot(_index);
}

bool Tween::IsActive() const { return Slot() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenSlot* s = Slot();
    // Does not look at started, so a tween still waiting out its delay counts as playing.
    return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
    const TweenSlot* s = Slot();
    return s && s->complete;
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlot* s = Slot();
    if (!s) return 0.0f;
    if (!includeLoops) return static_cast<float>(s->duration);
    // Must come before the multiplication, where a loop count of -1 would give a negative length.
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(s->duration * s->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenSlot* s = Slot();
    if (!s) return 0.0f;
    if (!includeLoops) return static_cast<float>(s->position);
    // Uses the full length alone, so position is not added on top of the finished loops. While
    // running, 1 completed loop of 2 s at position 0.5 gives 2.5.
    if (s->complete) return static_cast<float>(s->duration * s->loops);
    return static_cast<float>(s->duration * s->completed + s->position);
}

int Tween::CompletedLoops() const {
    const TweenSlot* s = Slot();
    // Zero can also mean a dead handle; IsActive tells the two apart.
    return s ? s->completed : 0;
}

}  // namespace engine
