// The immutable description of a skeleton, shared by every instance of it: bones
// (a hierarchy with setup poses), slots (what is drawn, on which bone, in which
// order), skins (named sets of attachments per slot), region attachments (sprites
// placed on bones) and animations. Loaded from our JSON format (SkeletonJson.h)
// and cached as a resource; Skeleton is the posable instance.
//
// What must stay true once loaded:
// - bones[0] is the root and every other bone's parent comes before it, so a single
//   pass in index order computes world transforms;
// - every attachment name a slot can show (setup, skins, timelines) has an index
//   in that slot's `attachmentNames`, and skins are tables indexed by it, so
//   switching attachments at run time never looks up strings;
// - skins[0] is the "default" skin (possibly empty); lookups fall back to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Affine.h"
#include "engine/math/Color.h"
#include "engine/skeleton/Animation.h"

namespace engine {

struct Sprite;

/// Setup pose and place in the hierarchy of one bone.
struct BoneData {
    std::string name;
    int index = 0;
    /// Index of the parent bone; -1 for the root.
    int parent = -1;
    /// Length along the bone's x axis, in world units (where its tip is).
    float length = 0;
    float x = 0, y = 0;
    /// Degrees, counter-clockwise, relative to the parent.
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

enum class SlotBlend { NORMAL, ADDITIVE };

/// A slot: a bone, a colour, a blend mode and the attachment shown in the setup pose.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::white;
    SlotBlend blend = SlotBlend::NORMAL;
    /// Index into `attachmentNames` shown in the setup pose; -1 for none.
    int setupAttachment = -1;
    /// Every attachment name this slot can show, in first-seen order.
    std::vector<std::string> attachmentNames;

    /// Index of `name` in attachmentNames, or -1.
    int FindAttachmentName(std::string_view name) const;
};

/// A sprite placed in its bone's space.
struct RegionAttachment {
    std::string name;
    /// The sprite's resource path as authored, and the sprite it resolved to (null
    /// when the loader was given no sprite resolver).
    std::string spritePath;
    const Sprite* sprite = nullptr;
    /// Where the sprite's pivot sits in the bone's space, in world units.
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    /// Drawn size in world units (the sprite's own size unless authored).
    float width = 0, height = 0;
    Color color = Color::white;
    /// Bone space from the sprite's own quad: offset × rotation × scale × size/sprite size.
    Affine local;

    /// Recomputes `local` from the fields above and the sprite's size.
    void UpdateLocal();
};

/// A named set of attachments: for each slot, attachment name index → attachment.
class Skin {
public:
    Skin(std::string name, int slotCount) : _name(std::move(name)), _table(static_cast<size_t>(slotCount)) {}

    const std::string& name() const { return _name; }
    /// The attachment for slot `slot` under name index `nameIndex`, or null.
    const RegionAttachment* Get(int slot, int nameIndex) const;
    /// Adds (or replaces) an attachment; `nameIndex` is its slot's name index.
    RegionAttachment& Set(int slot, int nameIndex, RegionAttachment attachment);
    /// Every attachment of the skin, for loaders and checkers.
    const std::vector<std::unique_ptr<RegionAttachment>>& attachments() const { return _attachments; }

private:
    std::string _name;
    std::vector<std::vector<const RegionAttachment*>> _table;  // [slot][name index]
    std::vector<std::unique_ptr<RegionAttachment>> _attachments;
};

class SkeletonData {
public:
    /// Where the data came from (file name), for messages.
    std::string name;
    std::vector<BoneData> bones;
    /// Slots in their setup draw order, back to front.
    std::vector<SlotData> slots;
    /// skins[0] is "default".
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    /// Crossfade time that AnimationStates of this skeleton start with, in seconds.
    float defaultMix = 0.1f;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin& defaultSkin() const { return skins.front(); }
    const Animation* FindAnimation(std::string_view animationName) const;
    /// Number of bone and slot properties timelines can drive (see Timeline::PropertyId).
    int propertyCount() const { return static_cast<int>(bones.size() * 3 + slots.size() * 2 + 1); }
};

template <>
struct IsResource<SkeletonData> : std::true_type {
    static constexpr const char* name = "SkeletonData";
};

}  // namespace engine
