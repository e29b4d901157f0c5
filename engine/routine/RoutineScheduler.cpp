#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// -- Frame allocation -------------------------------------------------------------

namespace {

// Free lists by 64-byte size class up to 4 KiB; bigger frames use the heap.
constexpr size_t kClassBytes = 64;
constexpr size_t kClasses = 64;
struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> g_free{};
std::array<size_t, kClasses> g_made{};  // blocks carved per class so far

size_t ClassOf(size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

// A dry class gets a slab of blocks at once (half of what it has, at least 16),
// so a new peak of live routines costs one allocation now and then instead of one
// per routine. Blocks go back to their free list and are never returned to the heap.
void Refill(size_t c) {
    const size_t count = std::max<size_t>(16, g_made[c] / 2);
    auto* slab = static_cast<unsigned char*>(::operator new(count* c* kClassBytes));
    for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * c * kClassBytes);
        b->next = g_free[c];
        g_free[c] = b;
    }
    g_made[c] += count;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (!g_free[c]) Refill(c);
    FreeBlock* b = g_free[c];
    g_free[c] = b->next;
    return b;
}

void Routine::promise_type::operator delete(void* p, size_t size) noexcept {
    size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[c];
    g_free[c] = b;
}

void Routine::promise_type::unhandled_exception() {
    // Game logic has no exceptions; one escaping a routine ends that routine only.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine ended by an unknown exception");
    }
}

// -- Awaiters ---------------------------------------------------------------------

namespace detail {
bool SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition) {
    auto& p = h.promise();
    if (!p.scheduler) {
        Log::Error("a routine awaited outside of StartCoroutine; it will never resume");
        return true;
    }
    return p.scheduler->Suspend(p.slot, kind, seconds, std::move(condition));
}
}  // namespace detail

bool Routine::SubAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    if (!p.scheduler) {
        child.destroy();
        return false;
    }
    return p.scheduler->SuspendOnSub(p.slot, std::exchange(child, {}));
}

bool RoutineHandle::IsRunning() const { return _scheduler && _scheduler->IsRunning(_slot, _generation); }

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) {
    auto& p = waiting.promise();
    if (!p.scheduler) return false;
    return p.scheduler->SuspendOnRoutine(p.slot, target._slot, target._generation);
}

// -- Behaviour entry points -------------------------------------------------------

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    RoutineScheduler* s = go && go->world() ? go->world()->routines() : nullptr;
    if (!s) {
        Log::Error("StartCoroutine on '" + (go ? go->name : std::string("?")) + "': no routine scheduler");
        return {};
    }
    if (!_live) {
        Log::Warning("StartCoroutine on '" + go->name + "' refused: the behaviour is not active");
        return {};
    }
    return s->Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (GameObject* go = gameObject(); go && go->world() && go->world()->routines())
        go->world()->routines()->Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (_routineCount == 0) return;
    if (GameObject* go = gameObject(); go && go->world() && go->world()->routines())
        go->world()->routines()->StopAllOwnedBy(this);
}

// -- Scheduler --------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : _slots) {
        if (!s.handle) continue;
        if (s.owner) {
            --s.owner->_routineCount;
            s.owner->_routineHead = -1;
        }
        s.handle.destroy();
        s.handle = {};
    }
}

uint32_t RoutineScheduler::Allocate(Behaviour* owner, Routine::Handle h, bool isSub) {
    uint32_t idx;
    if (_freeHead >= 0) {
        idx = static_cast<uint32_t>(_freeHead);
        _freeHead = _slots[idx].nextFree;
    } else {
        idx = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[idx];
    s.handle = h;
    s.owner = owner;
    s.kind = WaitKind::None;
    s.running = false;
    s.stopRequested = false;
    s.isSub = isSub;
    s.awaiter = -1;
    s.sub = -1;
    s.nextFree = -1;
    s.prevOfOwner = -1;
    s.nextOfOwner = owner->_routineHead;
    if (owner->_routineHead >= 0)
        _slots[static_cast<size_t>(owner->_routineHead)].prevOfOwner = static_cast<int32_t>(idx);
    owner->_routineHead = static_cast<int32_t>(idx);
    ++owner->_routineCount;
    auto& p = h.promise();
    p.scheduler = this;
    p.slot = idx;
    p.generation = s.generation;
    ++_live;
    return idx;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t idx = Allocate(owner, h, false);
    uint32_t gen = _slots[idx].generation;
    Resume(idx);
    return RoutineHandle(this, idx, gen);
}

void RoutineScheduler::Resume(uint32_t idx) {
    Routine::Handle h = _slots[idx].handle;
    _slots[idx].running = true;
    _slots[idx].kind = WaitKind::None;
    h.resume();
    // The slot vector may have grown while the routine ran; index again.
    Slot& s = _slots[idx];
    s.running = false;
    if (h.done()) {
        Finish(idx, false);
    } else if (s.stopRequested) {
        Finish(idx, true);
    }
}

bool RoutineScheduler::Suspend(uint32_t idx, WaitKind kind, double seconds, std::function<bool()> condition) {
    Slot& s = _slots[idx];
    s.kind = kind;
    s.frame = Time::frameCount;
    ++s.waitSeq;
    switch (kind) {
        case WaitKind::ScaledTime:
            s.wakeTime = Time::timeAsDouble + seconds;
            break;
        case WaitKind::UnscaledTime:
            s.wakeTime = Time::unscaledTimeAsDouble + seconds;
            break;
        case WaitKind::Condition:
            s.condition = std::move(condition);
            break;
        default:
            break;
    }
    Enqueue(idx);
    return true;
}

void RoutineScheduler::Enqueue(uint32_t idx) {
    const Slot& s = _slots[idx];
    (s.kind == WaitKind::EndOfFrame ? _endOfFrame : _waits).push_back(Entry{idx, s.waitSeq});
}

bool RoutineScheduler::SuspendOnSub(uint32_t parent, Routine::Handle child) {
    Behaviour* owner = _slots[parent].owner;
    uint32_t c = Allocate(owner, child, true);
    uint32_t gen = _slots[c].generation;
    Resume(c);
    if (!IsRunning(c, gen)) return false;  // ended at once: the parent goes straight on
    Slot& p = _slots[parent];
    p.kind = WaitKind::Routine;
    p.sub = static_cast<int32_t>(c);
    p.frame = Time::frameCount;
    ++p.waitSeq;
    _slots[c].awaiter = static_cast<int32_t>(parent);
    return true;
}

bool RoutineScheduler::SuspendOnRoutine(uint32_t waiting, uint32_t target, uint32_t targetGeneration) {
    if (!IsRunning(target, targetGeneration)) return false;
    if (target == waiting) {
        Log::Error("a routine awaited itself; it goes on instead");
        return false;
    }
    if (_slots[target].awaiter >= 0) {
        // Already awaited by another routine: poll for its end instead.
        return Suspend(waiting, WaitKind::Condition, 0,
                       [this, target, targetGeneration] { return !IsRunning(target, targetGeneration); });
    }
    Slot& w = _slots[waiting];
    w.kind = WaitKind::Routine;
    w.sub = static_cast<int32_t>(target);
    w.frame = Time::frameCount;
    ++w.waitSeq;
    _slots[target].awaiter = static_cast<int32_t>(waiting);
    return true;
}

void RoutineScheduler::Finish(uint32_t idx, bool stopped) {
    Slot& s = _slots[idx];
    Routine::Handle h = s.handle;
    Behaviour* owner = s.owner;
    int32_t awaiter = s.awaiter;
    int32_t sub = s.sub;

    // Unlink from the owner's list and free the slot before any other code runs.
    if (s.prevOfOwner >= 0) {
        _slots[static_cast<size_t>(s.prevOfOwner)].nextOfOwner = s.nextOfOwner;
    } else {
        owner->_routineHead = s.nextOfOwner;
    }
    if (s.nextOfOwner >= 0) _slots[static_cast<size_t>(s.nextOfOwner)].prevOfOwner = s.prevOfOwner;
    --owner->_routineCount;
    s.handle = {};
    s.owner = nullptr;
    s.kind = WaitKind::None;
    s.condition = nullptr;
    s.awaiter = -1;
    s.sub = -1;
    s.stopRequested = false;
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = _freeHead;
    _freeHead = static_cast<int32_t>(idx);
    --_live;

    // What this routine was waiting for: a sub-routine dies with it.
    if (sub >= 0) {
        Slot& t = _slots[static_cast<size_t>(sub)];
        if (t.awaiter == static_cast<int32_t>(idx)) {
            t.awaiter = -1;
            if (t.isSub) StopSlot(static_cast<uint32_t>(sub));
        }
    }

    h.destroy();

    // Whoever waited for this routine goes on: now after a normal end, at the next
    // routine phase after a stop (so that stopping never runs game code).
    if (awaiter >= 0) {
        Slot& a = _slots[static_cast<size_t>(awaiter)];
        if (a.handle && a.kind == WaitKind::Routine && a.sub == static_cast<int32_t>(idx)) {
            a.sub = -1;
            if (!stopped && !a.stopRequested) {
                Resume(static_cast<uint32_t>(awaiter));
            } else {
                a.kind = WaitKind::Ready;
                a.frame = Time::frameCount - 1;  // due at the very next phase
                ++a.waitSeq;
                Enqueue(static_cast<uint32_t>(awaiter));
            }
        }
    }
}

void RoutineScheduler::StopSlot(uint32_t idx) {
    Slot& s = _slots[idx];
    if (!s.handle) return;
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    Finish(idx, true);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle._scheduler != this || !IsRunning(handle._slot, handle._generation)) return;
    StopSlot(handle._slot);
}

void RoutineScheduler::StopAllOwnedBy(Behaviour* owner) {
    // Stopping one routine may stop others of the same owner (its sub-routines), so
    // restart from the list head after each stop; running ones stop at their next wait.
    for (;;) {
        int32_t victim = -1;
        for (int32_t i = owner->_routineHead; i >= 0; i = _slots[static_cast<size_t>(i)].nextOfOwner) {
            Slot& s = _slots[static_cast<size_t>(i)];
            if (s.running) {
                s.stopRequested = true;
            } else {
                victim = i;
                break;
            }
        }
        if (victim < 0) return;
        Finish(static_cast<uint32_t>(victim), true);
    }
}

bool RoutineScheduler::Due(const Slot& s) const {
    switch (s.kind) {
        case WaitKind::NextFrame:
        case WaitKind::Ready:
            return true;
        // A tiny tolerance absorbs the rounding of summed frame steps.
        case WaitKind::ScaledTime:
            return Time::timeAsDouble + 1e-7 >= s.wakeTime;
        case WaitKind::UnscaledTime:
            return Time::unscaledTimeAsDouble + 1e-7 >= s.wakeTime;
        default:
            return false;
    }
}

void RoutineScheduler::RunWaits() {
    _processing.swap(_waits);
    for (const Entry& e : _processing) {
        Slot* s = &_slots[e.slot];
        if (!s->handle || s->waitSeq != e.waitSeq) continue;  // stale: resumed or stopped
        if (s->frame >= Time::frameCount) {
            _waits.push_back(e);  // suspended this very frame: next frame at the earliest
            continue;
        }
        bool due;
        if (s->kind == WaitKind::Condition) {
            due = s->condition && s->condition();
            s = &_slots[e.slot];  // the condition may have started routines
            if (!s->handle || s->waitSeq != e.waitSeq) continue;
        } else {
            due = Due(*s);
        }
        if (due) {
            s->condition = nullptr;
            Resume(e.slot);
        } else {
            _waits.push_back(e);
        }
    }
    _processing.clear();
}

void RoutineScheduler::RunEndOfFrame() {
    _processing.swap(_endOfFrame);
    for (const Entry& e : _processing) {
        const Slot& s = _slots[e.slot];
        if (!s.handle || s.waitSeq != e.waitSeq) continue;
        Resume(e.slot);
    }
    _processing.clear();
}

}  // namespace engine
