// Timelines: the keyed tracks of an animation, each driving one property of one
// bone or slot (or the draw order, or firing events) over the animation's time.
//
// Values are absolute local values (a rotation key of 15 turns the bone to 15°
// relative to its parent, not 15° more than its setup rotation). Continuous
// timelines (rotation, position, scale, colour) blend toward their value by a
// weight, so tracks and crossfades can mix them; discrete ones (attachment, draw
// order) set their value. Before its first key a continuous timeline holds the
// first key's value and a discrete one changes nothing; after the last key both
// hold the last.
//
// What must stay true: key times are non-decreasing (the loader guarantees it) and
// Apply allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/skeleton/Curve.h"

namespace engine {

class Skeleton;

/// An event keyed on an animation ("fire"), with optional payload values.
struct SkeletonEvent {
    std::string name;
    /// Animation time of the key, in seconds.
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// Base of every timeline: the key times and what the timeline drives.
class Timeline {
public:
    enum class Kind { BONE_ROTATION, BONE_POSITION, BONE_SCALE, SLOT_COLOR, SLOT_ATTACHMENT, DRAW_ORDER, EVENT };

    virtual ~Timeline() = default;

    Kind kind() const { return _kind; }
    /// The bone or slot index driven; -1 for the draw order and events.
    int target() const { return _target; }
    const std::vector<float>& times() const { return _times; }
    /// Attachments and draw order are set, never blended.
    bool discrete() const { return _kind == Kind::SLOT_ATTACHMENT || _kind == Kind::DRAW_ORDER; }
    /// Index of the last key at or before `time`, or -1 before the first key.
    int KeyAt(float time) const;
    /// Identity of the driven property within a skeleton of `boneCount` bones and
    /// `slotCount` slots; -1 for events, which drive nothing.
    int PropertyId(int boneCount, int slotCount) const;

    /// Poses `skeleton` at animation time `time`, moving the driven value toward
    /// the keyed one by `weight` (1 sets it).
    virtual void Apply(Skeleton& skeleton, float time, float weight) const = 0;

protected:
    Timeline(Kind kind, int target) : _kind(kind), _target(target) {}
    std::vector<float> _times;

private:
    Kind _kind;
    int _target;
};

/// A timeline whose keys are eased into the next one by a Curve.
class CurveTimeline : public Timeline {
public:
    /// The easing from each key to the next.
    const std::vector<Curve>& curves() const { return _curves; }

protected:
    using Timeline::Timeline;
    /// Key index and eased fraction toward the next key at `time`; index 0 with
    /// fraction 0 before the first key, the last index with 0 after the last.
    void Locate(float time, int& key, float& fraction) const;
    std::vector<Curve> _curves;
};

/// Rotation of a bone in degrees, counter-clockwise, relative to its parent.
class RotationTimeline final : public CurveTimeline {
public:
    explicit RotationTimeline(int bone) : CurveTimeline(Kind::BONE_ROTATION, bone) {}
    /// Appends a key; `curve` eases from it to the next one.
    void AddKey(float time, float degrees, Curve curve);
    void Apply(Skeleton& skeleton, float time, float weight) const override;
    /// The keyed rotation at `time` (no blending).
    float ValueAt(float time) const;

private:
    std::vector<float> _angles;
};

/// Position or scale of a bone: two values eased together.
class Vector2Timeline final : public CurveTimeline {
public:
    /// `kind` is BONE_POSITION or BONE_SCALE.
    Vector2Timeline(Kind kind, int bone) : CurveTimeline(kind, bone) {}
    /// Appends a key; `curve` eases from it to the next one.
    void AddKey(float time, Vector2 value, Curve curve);
    void Apply(Skeleton& skeleton, float time, float weight) const override;
    Vector2 ValueAt(float time) const;

private:
    std::vector<Vector2> _values;
};

/// Colour (and alpha) of a slot.
class SlotColorTimeline final : public CurveTimeline {
public:
    explicit SlotColorTimeline(int slot) : CurveTimeline(Kind::SLOT_COLOR, slot) {}
    /// Appends a key; `curve` eases from it to the next one.
    void AddKey(float time, Color color, Curve curve);
    void Apply(Skeleton& skeleton, float time, float weight) const override;
    Color ValueAt(float time) const;

private:
    std::vector<Color> _colors;
};

/// Which attachment a slot shows, by the slot's attachment name index (-1: none).
class AttachmentTimeline final : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : Timeline(Kind::SLOT_ATTACHMENT, slot) {}
    /// Appends a key showing name index `attachmentName` from `time` on.
    void AddKey(float time, int attachmentName);
    void Apply(Skeleton& skeleton, float time, float weight) const override;

private:
    std::vector<int> _names;
};

/// The order slots are drawn in; each key lists every slot index, back to front.
class DrawOrderTimeline final : public Timeline {
public:
    explicit DrawOrderTimeline(int slotCount) : Timeline(Kind::DRAW_ORDER, -1), _slotCount(slotCount) {}
    /// Appends a key with every slot index, back to front.
    void AddKey(float time, const std::vector<int>& order);
    void Apply(Skeleton& skeleton, float time, float weight) const override;

private:
    int _slotCount;
    std::vector<int> _orders;  // _slotCount entries per key
};

/// Events fired as the animation's time passes their keys; poses nothing.
class EventTimeline final : public Timeline {
public:
    EventTimeline() : Timeline(Kind::EVENT, -1) {}
    /// Appends an event key at event.time.
    void AddKey(SkeletonEvent event);
    void Apply(Skeleton&, float, float) const override {}
    /// The event keys in time order.
    const std::vector<SkeletonEvent>& events() const { return _events; }

private:
    std::vector<SkeletonEvent> _events;
};

}  // namespace engine
