// A named animation of a skeleton: a duration and its timelines. Immutable once
// its skeleton data is loaded; tracks of an AnimationState play it.
//
// What must stay true: Finish() runs once after the last timeline is added and
// before the first Apply (the loader does it); Apply allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine {

class Skeleton;

class Animation {
public:
    /// An empty animation; timelines are added by the loader.
    Animation(std::string name, float duration) : _name(std::move(name)), _duration(duration) {}

    const std::string& name() const { return _name; }
    /// Length in seconds; a looping track wraps here.
    float duration() const { return _duration; }
    const std::vector<std::unique_ptr<Timeline>>& timelines() const { return _timelines; }
    /// The event keys, in time order (empty when the animation has none).
    const std::vector<SkeletonEvent>& events() const;

    /// Adds a timeline (loaders only, before Finish).
    void AddTimeline(std::unique_ptr<Timeline> timeline);
    /// Indexes the driven properties; called once, after the last AddTimeline.
    void Finish(int boneCount, int slotCount);
    /// True when a timeline of this animation drives property `propertyId`.
    bool Keys(int propertyId) const {
        return propertyId >= 0 && static_cast<size_t>(propertyId) < _keyed.size() &&
               _keyed[static_cast<size_t>(propertyId)];
    }

    /// Poses `skeleton` at animation time `time`: continuous properties move toward
    /// their keyed values by `weight`; discrete timelines run only when `discrete`.
    /// Properties that `alsoKeyedBy` keys too move by `alsoKeyedWeight` instead (the
    /// outgoing side of a crossfade sets them in full, so the incoming side blends
    /// from exactly this pose).
    void Apply(Skeleton& skeleton, float time, float weight, bool discrete, const Animation* alsoKeyedBy = nullptr,
               float alsoKeyedWeight = 1.0f) const;

private:
    std::string _name;
    float _duration;
    std::vector<std::unique_ptr<Timeline>> _timelines;
    std::vector<int> _propertyIds;  // per timeline
    std::vector<uint8_t> _keyed;    // per property id of the skeleton
    const EventTimeline* _events = nullptr;
};

}  // namespace engine
