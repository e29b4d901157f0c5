#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

using detail::NO_SLOT;
using detail::SequenceItem;
using detail::TweenSlot;

namespace {

void Warn(const char* operation, const char* reason) {
    Log::Warning(std::string("Sequence::") + operation + ": " + reason);
}

// The time stays a double: a callback appended at the end must sit exactly there.
void PushCallback(TweenSlot& q, double time, std::function<void()> callback, const char* operation) {
    if (!callback) {
        Warn(operation, "the callback is empty");
        return;
    }
    SequenceItem item;
    item.time = time;
    item.callback = std::move(callback);
    // A callback placed past the end lengthens the sequence so that the playhead can reach it.
    // lastInsert stays as it is, so a Join after a callback still lines up with the tween or
    // interval before it.
    q.duration = std::max(q.duration, item.time);
    q.items.push_back(std::move(item));
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error("Sequence::Create: there is no tween manager (no Engine)");
        return {};
    }
    return manager->CreateSequence();
}

// ---------------------------------------------------------------------------
// Building, in the manager (it owns the slots).

TweenSlot* TweenManager::Editable(const Sequence& sequence, const char* operation) {
    TweenSlot* q = Find(sequence);
    if (!q) return nullptr;  // a dead handle: a no-op like every other call
    if (!q->isSequence) {
        Warn(operation, "the handle is a tween, not a sequence");
        return nullptr;
    }
    if (q->started) {
        Warn(operation, "the sequence has already started and can no longer change");
        return nullptr;
    }
    return q;
}

// Claims a tween for a sequence and returns its slot index, or NO_SLOT when it is refused. The
// refusals come before the first write, so a refused tween stays independent.
uint32_t TweenManager::Adopt(uint32_t sequence, const Tween& child, const char* operation) {
    TweenSlot* c = Find(child);
    if (!c) {
        Warn(operation, "the tween is no longer active");
        return NO_SLOT;
    }
    if (c->parent != NO_SLOT) {
        Warn(operation, "the tween is already nested in a sequence");
        return NO_SLOT;
    }
    if (c->started) {
        Warn(operation, "the tween has already started; nest tweens right after creating them");
        return NO_SLOT;
    }
    // Walks from the sequence up through its parents, so indirect cycles are caught too: with A
    // nested in B, A.Append(B) meets B on the second step. A cycle would make this walk endless.
    for (uint32_t p = sequence; p != NO_SLOT; p = S(p).parent) {
        if (p == child._index) {
            Warn(operation, "a sequence cannot contain itself");
            return NO_SLOT;
        }
    }
    // A negative loop count would give the item a negative span in AddTween, and the timeline
    // would have no end.
    if (c->loops < 0) {
        Warn(operation, "infinite loops cannot be nested; the tween plays once");
        c->loops = 1;
    }
    c->parent = sequence;
    // Ancestors are flagged as well, so a target deep inside shows on the outermost sequence.
    if (c->hasTarget || c->nestedTargets) {
        for (uint32_t p = sequence; p != NO_SLOT; p = S(p).parent) S(p).nestedTargets = true;
    }
    return child._index;
}

void TweenManager::AddTween(uint32_t sequence, double time, uint32_t child, bool atFront) {
    TweenSlot& q = S(sequence);
    const TweenSlot& c = S(child);
    SequenceItem item;
    item.time = time + c.delay;
    item.span = c.duration * c.loops;
    item.child = child;
    q.duration = std::max(q.duration, item.time + item.span);
    q.lastInsert = time;
    if (atFront)
        q.items.insert(q.items.begin(), std::move(item));
    else
        q.items.push_back(std::move(item));
}

void TweenManager::Shift(TweenSlot& sequence, double seconds) {
    for (SequenceItem& item : sequence.items) item.time += seconds;
    sequence.duration += seconds;
}

// Starts at the end of the whole timeline, not of the latest tween: after a 1 s tween joined by a
// 3 s one, the next Append starts at 3.
Sequence Sequence::Append(Tween tween) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "Append") : nullptr;
    if (!q) return *this;
    const uint32_t child = m->Adopt(_index, tween, "Append");
    if (child != NO_SLOT) m->AddTween(_index, q->duration, child, false);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "Join") : nullptr;
    if (!q) return *this;
    const uint32_t child = m->Adopt(_index, tween, "Join");
    if (child != NO_SLOT) m->AddTween(_index, q->lastInsert, child, false);
    return *this;
}

Sequence Sequence::Insert(float atTime, Tween tween) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "Insert") : nullptr;
    if (!q) return *this;
    const uint32_t child = m->Adopt(_index, tween, "Insert");
    // A negative time becomes 0. Items already there keep their times, so the new tween may
    // overlap them.
    if (child != NO_SLOT) m->AddTween(_index, std::max(0.0f, atTime), child, false);
    return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "Prepend") : nullptr;
    if (!q) return *this;
    const uint32_t child = m->Adopt(_index, tween, "Prepend");
    if (child == NO_SLOT) return *this;
    const TweenSlot& c = m->S(child);
    // The shift must come before AddTween, or the new tween would be pushed back too. With 2 s on
    // the timeline, prepending delay 0.5 and duration 1 moves the old items by 1.5 and gives a
    // duration of 3.5.
    m->Shift(*q, c.delay + c.duration * c.loops);
    m->AddTween(_index, 0.0, child, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "AppendInterval") : nullptr;
    if (!q) return *this;
    // Taken before the duration grows, so a following Join starts together with the interval. No
    // item is stored; the gap exists only in the duration.
    q->lastInsert = q->duration;
    q->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "PrependInterval") : nullptr;
    if (!q) return *this;
    m->Shift(*q, std::max(0.0f, seconds));
    // Shift leaves lastInsert alone; zero makes a following Join start with the new interval.
    q->lastInsert = 0.0;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "AppendCallback") : nullptr;
    if (q) PushCallback(*q, q->duration, std::move(callback), "AppendCallback");
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* q = m ? m->Editable(*this, "InsertCallback") : nullptr;
    if (q) PushCallback(*q, std::max(0.0f, atTime), std::move(callback), "InsertCallback");
    return *this;
}

}  // namespace engine
