#include "engine/skeleton/Timeline.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

float Blend(float current, float target, float weight) {
    return weight >= 1.0f ? target : current + (target - current) * weight;
}

Vector2 Blend(Vector2 current, Vector2 target, float weight) {
    return weight >= 1.0f ? target : current + (target - current) * weight;
}

}  // namespace

int Timeline::KeyAt(float time) const {
    // upper_bound: of several keys at one time, the last one wins.
    auto it = std::upper_bound(_times.begin(), _times.end(), time);
    // With times 0, 1, 1, 2, a time of 1 finds index 3 and returns key 2; a time below 0, or an
    // empty list, returns -1.
    return static_cast<int>(it - _times.begin()) - 1;
}

int Timeline::PropertyId(int boneCount, int slotCount) const {
    switch (_kind) {
        case Kind::BONE_ROTATION:
            return _target * 3;
        case Kind::BONE_POSITION:
            return _target * 3 + 1;
        case Kind::BONE_SCALE:
            return _target * 3 + 2;
        case Kind::SLOT_COLOR:
            return boneCount * 3 + _target * 2;
        case Kind::SLOT_ATTACHMENT:
            return boneCount * 3 + _target * 2 + 1;
        case Kind::DRAW_ORDER:
            return boneCount * 3 + slotCount * 2;
        case Kind::EVENT:
            return -1;
    }
    return -1;
}

void CurveTimeline::Locate(float time, int& key, float& fraction) const {
    int last = static_cast<int>(_times.size()) - 1;
    key = KeyAt(time);
    fraction = 0.0f;
    // ValueAt reads entry 0 next, so the timeline needs at least one key.
    if (key < 0) {
        key = 0;
        return;
    }
    // The last key has no successor; leaving the fraction at 0 keeps ValueAt from reading past the
    // end.
    if (key >= last) return;
    // For keys at 1 and 3, a time of 1.5 passes 0.25 to the curve.
    float t0 = _times[static_cast<size_t>(key)], t1 = _times[static_cast<size_t>(key) + 1];
    // KeyAt never stops on a key whose successor shares its time, so t1 > t0 here.
    fraction = _curves[static_cast<size_t>(key)].Evaluate((time - t0) / (t1 - t0));
}

// -- Rotation ---------------------------------------------------------------------

void RotationTimeline::AddKey(float time, float degrees, Curve curve) {
    _times.push_back(time);
    _curves.push_back(curve);
    _angles.push_back(degrees);
}

float RotationTimeline::ValueAt(float time) const {
    int k;
    float f;
    Locate(time, k, f);
    float a = _angles[static_cast<size_t>(k)];
    // Keys interpolate their raw values, so authors can key 0 → 360 for a full turn.
    return f == 0.0f ? a : a + (_angles[static_cast<size_t>(k) + 1] - a) * f;
}

void RotationTimeline::Apply(Skeleton& skeleton, float time, float weight) const {
    Bone& bone = skeleton.bones()[static_cast<size_t>(target())];
    // From 350 toward 10 at weight 0.5, the short way is +20 and the bone ends at 360; the sum is
    // not wrapped here.
    float value = ValueAt(time);
    // Blending between poses takes the short way round.
    bone.rotation = weight >= 1.0f ? value : bone.rotation + Mathf::DeltaAngle(bone.rotation, value) * weight;
}

// -- Position and scale -------------------------------------------------------------

void Vector2Timeline::AddKey(float time, Vector2 value, Curve curve) {
    _times.push_back(time);
    _curves.push_back(curve);
    _values.push_back(value);
}

Vector2 Vector2Timeline::ValueAt(float time) const {
    int k;
    float f;
    Locate(time, k, f);
    Vector2 a = _values[static_cast<size_t>(k)];
    return f == 0.0f ? a : a + (_values[static_cast<size_t>(k) + 1] - a) * f;
}

void Vector2Timeline::Apply(Skeleton& skeleton, float time, float weight) const {
    Bone& bone = skeleton.bones()[static_cast<size_t>(target())];
    Vector2 value = ValueAt(time);
    // Any kind other than BONE_POSITION is written as scale.
    if (kind() == Kind::BONE_POSITION) {
        Vector2 p = Blend(Vector2{bone.x, bone.y}, value, weight);
        bone.x = p.x;
        bone.y = p.y;
    } else {
        bone.scaleX = Blend(bone.scaleX, value.x, weight);
        bone.scaleY = Blend(bone.scaleY, value.y, weight);
    }
}

// -- Slot colour ----------------------------------------------------------------------

void SlotColorTimeline::AddKey(float time, Color color, Curve curve) {
    _times.push_back(time);
    _curves.push_back(curve);
    _colors.push_back(color);
}

Color SlotColorTimeline::ValueAt(float time) const {
    int k;
    float f;
    Locate(time, k, f);
    Color a = _colors[static_cast<size_t>(k)];
    if (f == 0.0f) return a;
    Color b = _colors[static_cast<size_t>(k) + 1];
    // Unclamped: a bezier may overshoot; the draw clamps the final colour.
    return a + (b - a) * f;
}

void SlotColorTimeline::Apply(Skeleton& skeleton, float time, float weight) const {
    Slot& slot = skeleton.slots()[static_cast<size_t>(target())];
    Color value = ValueAt(time);
    slot.color = weight >= 1.0f ? value : slot.color + (value - slot.color) * weight;
}

// -- Attachment -----------------------------------------------------------------------

void AttachmentTimeline::AddKey(float time, int attachmentName) {
    _times.push_back(time);
    _names.push_back(attachmentName);
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time, float /*weight*/) const {
    int k = KeyAt(time);
    if (k < 0) return;
    Slot& slot = skeleton.slots()[static_cast<size_t>(target())];
    int name = _names[static_cast<size_t>(k)];
    // Comparing names first means SetSlotAttachment runs only when the name changes, not on every
    // Apply.
    if (slot.attachmentName() != name) skeleton.SetSlotAttachment(slot, name);
}

// -- Draw order -----------------------------------------------------------------------

void DrawOrderTimeline::AddKey(float time, const std::vector<int>& order) {
    _times.push_back(time);
    // Orders lie end to end, so each must hold exactly _slotCount entries or later keys would be
    // read shifted.
    _orders.insert(_orders.end(), order.begin(), order.end());
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float time, float /*weight*/) const {
    int k = KeyAt(time);
    if (k < 0) return;
    std::vector<Slot*>& order = skeleton.drawOrder();
    std::vector<Slot>& slots = skeleton.slots();
    // With 4 slots, key 2 starts at entry 8.
    const int* keyed = _orders.data() + static_cast<size_t>(k) * static_cast<size_t>(_slotCount);
    // Overwrites the pointers in place, so the draw order must already have _slotCount elements.
    for (int i = 0; i < _slotCount; ++i) order[static_cast<size_t>(i)] = &slots[static_cast<size_t>(keyed[i])];
}

// -- Events ---------------------------------------------------------------------------

void EventTimeline::AddKey(SkeletonEvent event) {
    // Copied before the event is moved from, keeping times() and events() aligned by index.
    _times.push_back(event.time);
    _events.push_back(std::move(event));
}

}  // namespace engine
