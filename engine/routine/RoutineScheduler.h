// Runs the routines of one world: owns their coroutine frames in slots (index +
// generation), keeps each behaviour's routines on an intrusive list so that
// stopping them costs only their number, and resumes waits in two frame phases.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs it to its first wait and returns its handle.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    /// Stops a routine and its sub-routines; deferred to its next wait if it is running.
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(Behaviour* owner);
    bool IsRunning(uint32_t slot, uint32_t generation) const {
        return slot < _slots.size() && _slots[slot].generation == generation && _slots[slot].handle;
    }

    /// Frame phase after Update: next-frame, timed and condition waits.
    void RunWaits();
    /// Frame phase after rendering: end-of-frame waits.
    void RunEndOfFrame();

    /// Routines alive now; tests and benchmarks read it.
    size_t liveCount() const { return _live; }
    /// Routine slots held, live or free (the high-water mark of live routines).
    size_t slotCount() const { return _slots.size(); }

    // Used by the awaiters.
    bool Suspend(uint32_t slot, WaitKind kind, double seconds, std::function<bool()> condition);
    bool SuspendOnSub(uint32_t parent, Routine::Handle child);
    bool SuspendOnRoutine(uint32_t waiting, uint32_t targetSlot, uint32_t targetGeneration);

private:
    struct Slot {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        uint32_t generation = 1;
        uint32_t waitSeq = 0;
        WaitKind kind = WaitKind::None;
        bool running = false;
        bool stopRequested = false;
        bool isSub = false;  // a sub-routine: stops with its parent
        int frame = 0;       // frame of the last suspension
        double wakeTime = 0;
        std::function<bool()> condition;
        int32_t awaiter = -1;  // slot waiting for this one to end
        int32_t sub = -1;      // sub-routine this one waits for
        int32_t prevOfOwner = -1;
        int32_t nextOfOwner = -1;
        int32_t nextFree = -1;
    };
    struct Entry {
        uint32_t slot;
        uint32_t waitSeq;
    };

    uint32_t Allocate(Behaviour* owner, Routine::Handle h, bool isSub);
    void Resume(uint32_t slot);
    /// Frees the slot; a waiting awaiter resumes now (normal end) or next phase (stop).
    void Finish(uint32_t slot, bool stopped);
    void StopSlot(uint32_t slot);
    void Enqueue(uint32_t slot);
    bool Due(const Slot& s) const;

    std::vector<Slot> _slots;
    int32_t _freeHead = -1;
    size_t _live = 0;
    std::vector<Entry> _waits;
    std::vector<Entry> _endOfFrame;
    std::vector<Entry> _processing;
};

}  // namespace engine
