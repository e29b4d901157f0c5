// The TweenManager owns every tween of one Engine and advances them once a frame,
// at the tween phase (after routines, before LateUpdate). Game code rarely talks to
// it directly: it uses the factories (Tweens::To, DOMove, Sequence::Create, ...) and
// the handles they return.
//
// What must stay true:
// - Tweens live in a pool of fixed-size chunks (their addresses never move), reached
//   by index + generation; killed slots are recycled only between updates, so any
//   callback may kill any tween, itself included, and keep running safely.
// - Tweens update in creation order; a tween created during the tween phase first
//   updates on the next frame.
// - A tween whose target (or a nested tween's target) no longer exists is killed,
//   without OnComplete, at its next update.
// - A steady update allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
struct TweenSlot;
struct SequenceItem;
}  // namespace detail

/// The pool and clock of one Engine's tweens.
class TweenManager {
public:
    /// Becomes the current manager.
    TweenManager();
    /// Drops every tween without running callbacks (their targets are gone by now).
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager that factories and handles talk to (the last created or updated).
    static TweenManager* Current() { return s_current; }

    /// The tween phase of the frame: advances scaled tweens by `deltaTime` and
    /// unscaled ones by `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// Tweens and sequences alive, not counting the ones nested in a sequence.
    size_t activeCount() const;
    /// Slots the pool holds now (grows in chunks, never shrinks).
    size_t capacity() const;
    /// Grows the pool to hold at least `tweens` without allocating later.
    void Reserve(size_t tweens);

    // -- Creation; Tweens::To and Sequence::Create are the friendly front ends. ----
    /// A tween of a value read by `get` and written by `set`, owned by `target` (may be null).
    Tween Create(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
    /// As above; the value is interpolated as a float and rounded to nearest when set.
    Tween Create(Object* target, std::function<int()> get, std::function<void(int)> set, int end, float duration);
    /// As above, for a Vector2.
    Tween Create(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                 float duration);
    /// As above, for a Vector3.
    Tween Create(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                 float duration);
    /// As above, for a Color (all four channels).
    Tween Create(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    /// An empty sequence.
    Sequence CreateSequence();

    // -- By target ---------------------------------------------------------------------
    /// Kills the tweens whose target is `target` or, for a GameObject, one of its
    /// components; a nested match kills its whole sequence. Returns how many died.
    int Kill(Object* target, bool complete = false);
    /// Kills every tween; returns how many died.
    int KillAll(bool complete = false);
    /// True if a live tween targets `target` (or one of its components), and is playing if asked.
    bool IsTweening(Object* target, bool alsoCheckIfPlaying = false) const;

private:
    friend class Tween;
    friend class Sequence;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    // Identifies the update in progress: a Kill, Restart or Complete made by a
    // callback changes the generation or the stamp, and the update stops there.
    struct Guard {
        uint32_t index;
        uint32_t generation;
        uint32_t stamp;
    };

    detail::TweenSlot& S(uint32_t index) const;
    detail::TweenSlot* Find(const Tween& handle) const;
    template <class T>
    Tween CreateValue(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration);
    uint32_t Allocate();
    void Grow();
    void FlushPending();

    Guard GuardOf(uint32_t index) const;
    bool Alive(const Guard& g) const;
    bool TargetsAlive(const detail::TweenSlot& s) const;
    uint32_t RootOf(uint32_t index) const;

    // The timeline engine (TweenManager.cpp). Every function that can run a callback
    // returns false once the guarded update must stop.
    void UpdateRoot(uint32_t index, double dt);
    bool StartSlot(uint32_t index, const Guard& g);
    bool Advance(uint32_t index, double dt, const Guard& g);
    bool MoveTo(uint32_t index, int loop, double pos, bool end, const Guard& g);
    bool Render(uint32_t index, int loop, double pos, const Guard& g);
    bool Sweep(uint32_t sequence, double from, double to, bool inclusive, const Guard& g);
    bool Seek(const detail::SequenceItem& item, double local, const Guard& g);
    bool SnapToStart(uint32_t sequence, const Guard& g);
    bool SnapToEnd(uint32_t sequence, const Guard& g);
    bool Fire(uint32_t index, std::function<void()> detail::TweenSlot::*callback, const Guard& g);

    /// From(): reads the current value as the end and jumps to the given one.
    void ApplyFrom(detail::TweenSlot& s);
    void SetTargetOf(uint32_t index, Object* target);

    void KillSlot(uint32_t index);
    void KillRoot(uint32_t index, bool complete);
    void CompleteSlot(uint32_t index);
    void RestartSlot(uint32_t index);

    // Sequence building (Sequence.cpp).
    detail::TweenSlot* Editable(const Sequence& sequence, const char* operation);
    uint32_t Adopt(uint32_t sequence, const Tween& child, const char* operation);
    void AddTween(uint32_t sequence, double time, uint32_t child, bool atFront);
    void Shift(detail::TweenSlot& sequence, double seconds);

    static inline TweenManager* s_current = nullptr;

    std::vector<std::unique_ptr<detail::TweenSlot[]>> _chunks;
    uint32_t _used = 0;                  // slots ever handed out; the rest of the last chunk is fresh
    std::vector<uint32_t> _free;         // recycled slots, reused last-in first-out
    std::vector<Entry> _order;           // creation order; stale entries dropped at the next flush
    std::vector<uint32_t> _pendingFree;  // killed slots, recycled between updates
    int _quiet = 0;                      // > 0: the sequences' own callbacks are skipped
};

}  // namespace engine
