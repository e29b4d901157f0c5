// Plays animations of one skeleton on numbered tracks. Each track shows one
// animation at a time (its current track entry) and may hold a queue of entries
// to follow it; higher tracks are applied over lower ones, so track 1 can aim a
// turret while track 0 flies the ship.
//
// Replacing a track's animation crossfades from the old one over the entry's
// `mixDuration` (the state's `defaultMix` unless changed; 0 cuts). During the
// fade the old entry keeps playing underneath: properties both animations key
// are blended from the old pose to the new one, properties only the old one keys
// ease back to what lies beneath (the setup pose on track 0), and properties only
// the new one keys ease in. Attachments, draw order and events of the outgoing
// entry stop at once. Replacing an entry that is itself still fading in drops
// its own outgoing entry.
//
// Callbacks (per entry and for the whole state): start when an entry begins to
// play, complete each time it reaches the end of its animation (every loop of a
// looping entry, once for the others), end when it will never be applied again:
// cleared or dropped from a queue (at once), or replaced (at the next Update once
// its fade is over; a cut's fade is over at once, so mixDuration may still be set
// on the entry SetAnimation returns). Event callbacks fire for event keys passed.
// All are delivered after the state is consistent again, so a callback may set,
// add or clear animations, and may assign callbacks, its own included (clearing
// its own slot while running leaves it in place; assign a new one to replace it).
//
// What must stay true:
// - A TrackEntry* stays valid until its end callback has run; entries are pooled
//   and reused afterwards, never freed while the state lives.
// - Update and Apply allocate nothing once the pool and queues have grown to the
//   largest number of entries in use at once.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"

namespace engine {

class AnimationState;
class Skeleton;
class SkeletonData;

/// One animation played on a track, with its own time, looping and callbacks.
class TrackEntry {
public:
    /// A callback about one entry (start, complete, end).
    using Callback = std::function<void(TrackEntry&)>;
    /// A callback for an event key the entry passed.
    using EventCallback = std::function<void(TrackEntry&, const SkeletonEvent&)>;

    const Animation& animation() const { return *_animation; }
    int trackIndex() const { return _track; }

    /// Wraps at the end of the animation instead of holding its last pose.
    bool loop = false;
    /// Multiplies the state's time advance for this entry (0 freezes it).
    float timeScale = 1.0f;
    /// How strongly the entry poses the skeleton over the tracks below, 0 to 1.
    float alpha = 1.0f;
    /// Crossfade length from the entry it replaces, in seconds; 0 cuts.
    float mixDuration = 0.0f;

    /// Seconds played (scaled by timeScale); negative while a queued delay runs. A
    /// long-running loop drops whole loops from it now and then (the pose is unchanged).
    float trackTime() const { return _trackTime; }
    /// Time within the animation: wrapped for looping entries, held at the end otherwise.
    float animationTime() const;
    /// True once a non-looping entry has reached the end of its animation.
    bool isComplete() const { return !loop && _trackTime >= _animation->duration(); }
    /// Seconds of crossfade done; the fade is finished at mixDuration.
    float mixTime() const { return _mixTime; }
    /// The entry fading out under this one, or null.
    TrackEntry* mixingFrom() const { return _mixingFrom; }
    /// The entry queued to follow this one, or null.
    TrackEntry* next() const { return _next; }

    /// This entry's callbacks, run before the state's (see the header comment for when).
    Callback onStart;
    Callback onComplete;
    Callback onEnd;
    EventCallback onEvent;

private:
    friend class AnimationState;
    void Reset(const Animation* animation, int track, bool looping);

    const Animation* _animation = nullptr;
    int _track = 0;
    float _trackTime = 0;
    float _lastTrackTime = 0;
    float _mixTime = 0;
    float _startAt = 0;  // queued: the previous entry's trackTime at which this one starts
    bool _started = false;
    bool _completedOnce = false;
    bool _ended = false;
    TrackEntry* _mixingFrom = nullptr;
    TrackEntry* _next = nullptr;
};

class AnimationState {
public:
    /// A state with no tracks, its defaultMix taken from the data.
    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *_data; }

    /// Multiplies every time advance of the state (0 freezes the whole skeleton).
    float timeScale = 1.0f;
    /// Crossfade length given to new entries, in seconds; 0 cuts.
    float defaultMix = 0.0f;

    /// Plays `name` on `track` now, replacing what the track shows and dropping its
    /// queue. Null, and nothing changes, for an unknown name or a negative track.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    /// Queues `name` after the last entry of `track`. It starts when that entry has
    /// played for `delay` seconds; a delay of 0 or less counts from the end of that
    /// entry's animation (so -0.2 starts the crossfade 0.2 s before it ends). On an
    /// empty track it starts after `delay` seconds. Null for an unknown name.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
    /// Empties every track; the skeleton returns to its setup pose at the next Apply.
    void ClearTracks();
    /// Empties one track (its entries end, at once and without a fade).
    void ClearTrack(int track);

    /// The entry `track` shows, or null.
    TrackEntry* GetCurrent(int track) const;
    /// Number of tracks that have ever been used (some may be empty).
    int trackCount() const { return static_cast<int>(_tracks.size()); }

    /// Advances every track by `delta` seconds (times timeScale), moves to queued
    /// entries, finishes crossfades and delivers the callbacks.
    void Update(float delta);
    /// Poses `skeleton`: bones and slot colours start from the setup pose, then every
    /// track is applied, lowest first. Attachments and draw order change only where
    /// a timeline keys them. The world transforms are left to the caller.
    void Apply(Skeleton& skeleton) const;

    // Callbacks for every entry of the state, run after the entry's own.
    TrackEntry::Callback onStart;
    TrackEntry::Callback onComplete;
    TrackEntry::Callback onEnd;
    TrackEntry::EventCallback onEvent;

private:
    enum class Note { START, COMPLETE, END, EVENT };
    struct Pending {
        Note note;
        TrackEntry* entry;
        const SkeletonEvent* event;
    };

    TrackEntry* NewEntry(const Animation* animation, int track, bool loop);
    void EnsureTrack(int track);
    /// Makes `entry` the current one of its track, fading from what was there.
    void Begin(TrackEntry* entry, float startTime);
    /// Queues the end of `entry` and everything queued after it.
    void EndWithQueue(TrackEntry* entry);
    void End(TrackEntry* entry);
    void Advance(TrackEntry& entry, float delta);
    void Post(Note note, TrackEntry* entry, const SkeletonEvent* event = nullptr);
    void Deliver();

    const SkeletonData* _data;
    std::vector<TrackEntry*> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _pool;
    std::vector<TrackEntry*> _free;
    std::vector<Pending> _pending;
    bool _delivering = false;
};

}  // namespace engine
