#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

// Whole loops a looping entry's track time may accumulate before it is wrapped.
constexpr float LOOPS_KEPT = 256.0f;

}  // namespace

// -- TrackEntry -----------------------------------------------------------------------

void TrackEntry::Reset(const Animation* animation, int track, bool looping) {
    _animation = animation;
    _track = track;
    loop = looping;
    timeScale = 1.0f;
    alpha = 1.0f;
    mixDuration = 0.0f;
    _trackTime = _lastTrackTime = _mixTime = _startAt = 0.0f;
    _started = _completedOnce = _ended = false;
    _mixingFrom = _next = nullptr;
    onStart = nullptr;
    onComplete = nullptr;
    onEnd = nullptr;
    onEvent = nullptr;
}

float TrackEntry::animationTime() const {
    float d = _animation->duration();
    float t = std::max(_trackTime, 0.0f);
    if (loop && d > 0.0f) return std::fmod(t, d);
    return std::min(t, d);
}

// -- AnimationState -------------------------------------------------------------------

AnimationState::AnimationState(const SkeletonData& data) : defaultMix(data.defaultMix), _data(&data) {
    // Room for the usual load (a couple of tracks, a fade and a queue each), so
    // steady play never grows these.
    _tracks.reserve(4);
    _pool.reserve(8);
    _free.reserve(8);
    _pending.reserve(32);
}

AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::NewEntry(const Animation* animation, int track, bool looping) {
    TrackEntry* e;
    if (!_free.empty()) {
        e = _free.back();
        _free.pop_back();
    } else {
        _pool.push_back(std::make_unique<TrackEntry>());
        e = _pool.back().get();
    }
    e->Reset(animation, track, looping);
    e->mixDuration = defaultMix;
    return e;
}

void AnimationState::EnsureTrack(int track) {
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1, nullptr);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    return SetAnimation(track, _data->FindAnimation(name), loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    EnsureTrack(track);
    TrackEntry* current = _tracks[static_cast<size_t>(track)];
    if (current && current->_next) {
        EndWithQueue(current->_next);
        current->_next = nullptr;
    }
    TrackEntry* e = NewEntry(animation, track, loop);
    Begin(e, 0.0f);
    Deliver();
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return AddAnimation(track, _data->FindAnimation(name), loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || track < 0) return nullptr;
    EnsureTrack(track);
    TrackEntry* e = NewEntry(animation, track, loop);
    TrackEntry* last = _tracks[static_cast<size_t>(track)];
    if (!last) {
        Begin(e, -std::max(delay, 0.0f));
        Deliver();
        return e;
    }
    while (last->_next) last = last->_next;
    last->_next = e;
    if (delay > 0.0f) {
        e->_startAt = delay;
    } else {
        // Counted from the end of the animation; for a looping entry already
        // playing, from the end of the loop it is in.
        float d = last->animation().duration();
        float end = d;
        if (last->loop && d > 0.0f && last->_started)
            end = (std::floor(std::max(last->_trackTime, 0.0f) / d) + 1.0f) * d;
        e->_startAt = std::max(0.0f, end + delay);
    }
    return e;
}

void AnimationState::Begin(TrackEntry* entry, float startTime) {
    TrackEntry*& slot = _tracks[static_cast<size_t>(entry->_track)];
    TrackEntry* current = slot;
    entry->_trackTime = entry->_lastTrackTime = startTime;
    entry->_mixTime = 0.0f;
    if (current) {
        // One level of fade: what the current entry was fading from goes now.
        if (current->_mixingFrom) {
            End(current->_mixingFrom);
            current->_mixingFrom = nullptr;
        }
        // Kept under the new entry even for a cut, so a mixDuration set on the
        // returned entry still fades; Update ends it once the fade is over.
        if (current->_started)
            entry->_mixingFrom = current;
        else
            End(current);
    }
    slot = entry;
    if (startTime >= 0.0f) {
        entry->_started = true;
        Post(Note::START, entry);
    }
}

void AnimationState::End(TrackEntry* entry) {
    if (entry->_ended) return;
    entry->_ended = true;
    Post(Note::END, entry);
}

void AnimationState::EndWithQueue(TrackEntry* entry) {
    while (entry) {
        TrackEntry* next = entry->_next;
        entry->_next = nullptr;
        End(entry);
        entry = next;
    }
}

void AnimationState::ClearTrack(int track) {
    TrackEntry* e = GetCurrent(track);
    if (!e) return;
    _tracks[static_cast<size_t>(track)] = nullptr;
    if (e->_mixingFrom) {
        End(e->_mixingFrom);
        e->_mixingFrom = nullptr;
    }
    EndWithQueue(e);
    Deliver();
}

void AnimationState::ClearTracks() {
    // Deliver once at the end, so a callback that sets a new animation is not cleared.
    bool wasDelivering = _delivering;
    _delivering = true;
    for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
    _delivering = wasDelivering;
    Deliver();
}

void AnimationState::Advance(TrackEntry& e, float delta) {
    e._lastTrackTime = e._trackTime;
    e._trackTime += delta;
    if (e._trackTime < 0.0f) return;
    if (!e._started) {
        e._started = true;
        Post(Note::START, &e);
    }
    float from = std::max(e._lastTrackTime, 0.0f), to = e._trackTime;
    float d = e.animation().duration();
    bool looping = e.loop && d > 0.0f;

    // Events whose keys lie in [from, to) of the track's time, loop by loop.
    const std::vector<SkeletonEvent>& events = e.animation().events();
    if (!events.empty() && to > from) {
        if (looping) {
            float base = std::floor(from / d) * d;
            // A huge step over a tiny loop would fire forever; a few loops is plenty.
            for (int loops = 0; base < to && loops < 4; ++loops, base += d) {
                for (const SkeletonEvent& ev : events) {
                    float t = base + ev.time;
                    if (t >= from && t < to) Post(Note::EVENT, &e, &ev);
                }
            }
        } else {
            for (const SkeletonEvent& ev : events)
                if (ev.time >= from && ev.time < to) Post(Note::EVENT, &e, &ev);
        }
    }

    if (looping) {
        if (std::floor(to / d) > std::floor(from / d)) Post(Note::COMPLETE, &e);
        // An idle loop may run for hours: drop whole loops before float precision
        // coarsens the pose (not while a queued entry counts on this time).
        if (!e._next && e._trackTime >= LOOPS_KEPT * d) {
            float whole = std::floor(e._trackTime / d) * d;
            e._trackTime -= whole;
            e._lastTrackTime -= whole;
        }
    } else if (!e._completedOnce && to >= d) {
        e._completedOnce = true;
        Post(Note::COMPLETE, &e);
    }
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* e = _tracks[i];
        if (!e) continue;
        if (TrackEntry* from = e->_mixingFrom) {
            from->_lastTrackTime = from->_trackTime;
            from->_trackTime += delta * from->timeScale;
            e->_mixTime += delta;
            if (e->_mixTime >= e->mixDuration) {
                e->_mixingFrom = nullptr;
                End(from);
            }
        }
        Advance(*e, delta * e->timeScale);
        TrackEntry* next = e->_next;
        if (next && e->_started && e->_trackTime >= next->_startAt) {
            float overshoot = e->_trackTime - next->_startAt;
            e->_next = nullptr;
            Begin(next, 0.0f);
            Advance(*next, overshoot);
        }
    }
    Deliver();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    for (Slot& s : skeleton.slots()) s.color = s.data().color;
    for (TrackEntry* e : _tracks) {
        if (!e || !e->_started) continue;
        const TrackEntry* from = e->_mixingFrom;
        if (from && e->mixDuration > 0.0f && e->_mixTime < e->mixDuration) {
            float m = e->_mixTime / e->mixDuration;
            // Outgoing side: shared properties in full, its own ease toward what lies beneath.
            from->animation().Apply(skeleton, from->animationTime(), from->alpha * (1.0f - m), false, &e->animation(),
                                    from->alpha);
            e->animation().Apply(skeleton, e->animationTime(), e->alpha * m, true);
        } else {
            e->animation().Apply(skeleton, e->animationTime(), e->alpha, true);
        }
    }
}

void AnimationState::Post(Note note, TrackEntry* entry, const SkeletonEvent* event) {
    _pending.push_back(Pending{note, entry, event});
}

namespace {

// Runs a callback moved out of its slot, so the callback may assign the slot (even
// itself) without destroying the function it is running; an untouched slot gets
// the callback back. Moving a std::function never allocates.
template <class F, class... Args>
void Run(F& slot, Args&... args) {
    if (!slot) return;
    F running = std::move(slot);
    slot = nullptr;
    running(args...);
    if (!slot) slot = std::move(running);
}

}  // namespace

void AnimationState::Deliver() {
    if (_delivering) return;
    _delivering = true;
    // By index: callbacks may post more (setting an animation ends the old one).
    for (size_t i = 0; i < _pending.size(); ++i) {
        Pending p = _pending[i];
        TrackEntry& e = *p.entry;
        switch (p.note) {
            case Note::START:
                Run(e.onStart, e);
                Run(onStart, e);
                break;
            case Note::COMPLETE:
                Run(e.onComplete, e);
                Run(onComplete, e);
                break;
            case Note::EVENT: {
                const SkeletonEvent& ev = *p.event;
                Run(e.onEvent, e, ev);
                Run(onEvent, e, ev);
                break;
            }
            case Note::END:
                Run(e.onEnd, e);
                Run(onEnd, e);
                // Its last note: the entry goes back to the pool.
                e.onStart = nullptr;
                e.onComplete = nullptr;
                e.onEnd = nullptr;
                e.onEvent = nullptr;
                _free.push_back(&e);
                break;
        }
    }
    _pending.clear();
    _delivering = false;
}

}  // namespace engine
