/*
 * Poses a skeleton from a list of timelines; Finish records which properties they drive, so that
 * during a crossfade Apply can ask the other animation and pick a weight per timeline.
 */
#include "engine/skeleton/Animation.h"

namespace engine {

const std::vector<SkeletonEvent>& Animation::events() const {
    static const std::vector<SkeletonEvent> none;
    return _events ? _events->events() : none;
}

void Animation::AddTimeline(std::unique_ptr<Timeline> timeline) {
    // Stays valid after the move below, which hands over ownership without relocating the
    // timeline.
    if (timeline->kind() == Timeline::Kind::EVENT) _events = static_cast<const EventTimeline*>(timeline.get());
    _timelines.push_back(std::move(timeline));
}

void Animation::Finish(int boneCount, int slotCount) {
    // Ids index this unchecked: 2 bones and 1 slot give 9 flags, so ids 0 to 8.
    _keyed.assign(static_cast<size_t>(boneCount * 3 + slotCount * 2 + 1), 0);
    _propertyIds.clear();
    for (const auto& t : _timelines) {
        int id = t->PropertyId(boneCount, slotCount);
        // Negative ids are stored too, keeping this list parallel to _timelines for Apply.
        _propertyIds.push_back(id);
        if (id >= 0) _keyed[static_cast<size_t>(id)] = 1;
    }
}

void Animation::Apply(Skeleton& skeleton, float time, float weight, bool discrete, const Animation* alsoKeyedBy,
                      float alsoKeyedWeight) const {
    for (size_t i = 0; i < _timelines.size(); ++i) {
        const Timeline& t = *_timelines[i];
        if (t.kind() == Timeline::Kind::EVENT) continue;
        if (t.discrete()) {
            // Cannot be blended, so weight is ignored.
            if (discrete) t.Apply(skeleton, time, 1.0f);
            continue;
        }
        float w = (alsoKeyedBy && alsoKeyedBy->Keys(_propertyIds[i])) ? alsoKeyedWeight : weight;
        if (w > 0.0f) t.Apply(skeleton, time, w);
    }
}

}  // namespace engine
