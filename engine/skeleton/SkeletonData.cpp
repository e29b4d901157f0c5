/*
 * Looks up parts of a loaded skeleton by name and computes where an attachment sits on its bone.
 * The finders scan their lists in order, so the first match wins, and report a miss as -1 or null.
 * A skin maps slot and name index to attachments it owns, which Set fills and Get reads.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"

namespace engine {

int SlotData::FindAttachmentName(std::string_view n) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == n) return static_cast<int>(i);
    return -1;
}

void RegionAttachment::UpdateLocal() {
    // The sprite's quad is drawn at its own size; stretch it to the authored size.
    float sx = scaleX, sy = scaleY;
    if (sprite) {
        Vector2 native = sprite->size();
        // A 3-unit width on a sprite 2 units wide multiplies sx by 1.5. A zero native or authored
        // size leaves the authored scale alone, which also avoids dividing by zero.
        if (native.x > 0 && width > 0) sx *= width / native.x;
        if (native.y > 0 && height > 0) sy *= height / native.y;
    }
    float r = rotation * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    local = Affine{};
    local.cx = {c * sx, s * sx, 0};
    local.cy = {-s * sy, c * sy, 0};
    local.t = {x, y, 0};
}

const RegionAttachment* Skin::Get(int slot, int nameIndex) const {
    if (slot < 0 || nameIndex < 0 || static_cast<size_t>(slot) >= _table.size()) return nullptr;
    const auto& row = _table[static_cast<size_t>(slot)];
    return static_cast<size_t>(nameIndex) < row.size() ? row[static_cast<size_t>(nameIndex)] : nullptr;
}

RegionAttachment& Skin::Set(int slot, int nameIndex, RegionAttachment attachment) {
    auto& row = _table[static_cast<size_t>(slot)];
    // Rows grow on demand: index 3 in a row of one leaves 1 and 2 null, which Get returns as a
    // miss. The attachment lives behind its own pointer, so the table stays valid when
    // _attachments grows.
    if (row.size() <= static_cast<size_t>(nameIndex)) row.resize(static_cast<size_t>(nameIndex) + 1, nullptr);
    _attachments.push_back(std::make_unique<RegionAttachment>(std::move(attachment)));
    row[static_cast<size_t>(nameIndex)] = _attachments.back().get();
    return *_attachments.back();
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const Skin& s : skins)
        if (s.name() == skinName) return &s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name() == animationName) return &a;
    return nullptr;
}

}  // namespace engine
