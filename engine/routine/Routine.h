// Resumable routines: C++20 coroutines owned by a Behaviour and advanced by the
// frame loop. A routine reads like the script it is:
//
//   engine::Routine Enemy::Entrance() {
//       co_await engine::WaitForSeconds(1.5f);        // game time: stands still at timeScale 0
//       co_await engine::WaitForSecondsRealtime(0.3f); // real time: moves while paused
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return _ready; });
//       co_await Blink();                              // a sub-routine; dies with this one
//       co_await StartCoroutine(Other());              // an independent routine, awaited
//   }
//   StartCoroutine(Entrance());
//
// A routine runs synchronously up to its first wait when started. Waits resume in
// the frame loop's routine phase (after Update) of a later frame, end-of-frame waits
// after rendering. A routine stops when its behaviour stops it, stops being live
// (disabled, deactivated) or is destroyed; a routine that stops itself while running
// stops at its next wait. An awaited routine that is stopped lets its awaiter go on
// at the next routine phase.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

/// The return type of a routine function.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        uint32_t generation = 0;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Coroutine frames come from a size-class pool: routines are started every
        // frame (one per projectile of a volley) and must not hit the heap.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(_h, {}); }
    explicit operator bool() const { return static_cast<bool>(_h); }

    /// Awaiting a Routine runs it as a sub-routine of the awaiting one.
    struct SubAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    SubAwaiter operator co_await() && { return SubAwaiter{Release()}; }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

/// Weak handle to a started routine; reads as not running once it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* s, uint32_t slot, uint32_t generation)
        : _scheduler(s), _slot(slot), _generation(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

    /// Awaiting a handle waits until that routine ends (returns or is stopped).
    struct Awaiter;
    Awaiter operator co_await() const;

private:
    friend class RoutineScheduler;
    RoutineScheduler* _scheduler = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

struct RoutineHandle::Awaiter {
    RoutineHandle target;
    bool await_ready() const { return !target.IsRunning(); }
    bool await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{*this}; }

enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, UnscaledTime, Condition, EndOfFrame, Routine, Ready };

namespace detail {
/// Registers the wait with the scheduler of `h`; true if the routine suspends.
bool SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition);
}  // namespace detail

/// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const { return detail::SuspendRoutine(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled by Time::timeScale); at least one frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const { return detail::SuspendRoutine(h, WaitKind::ScaledTime, seconds, {}); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, unaffected by the time scale; at least one frame.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h, WaitKind::UnscaledTime, seconds, {});
    }
    void await_resume() const noexcept {}
};

/// Waits until after this frame has been rendered.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const { return detail::SuspendRoutine(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Goes on at once if the condition holds, otherwise checks it once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    bool await_suspend(Routine::Handle h) {
        return detail::SuspendRoutine(h, WaitKind::Condition, 0, std::move(condition));
    }
    void await_resume() const noexcept {}
};

/// Goes on once the condition no longer holds.
inline WaitUntil WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}

}  // namespace engine
