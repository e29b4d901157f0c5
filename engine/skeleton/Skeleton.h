// A posable instance of SkeletonData: bones with local poses and skeleton-space
// transforms, slots with their current colour and attachment, the draw order, the
// active skin, a tint multiplied into every slot, and a mirror flag per axis.
//
// Typical frame: AnimationState::Apply(skeleton) poses the bones and slots, then
// UpdateWorldTransform() computes where every bone is; drawing and bone followers
// read the result.
//
// What must stay true: bones and slots are created once and never move in memory
// (Bone* and Slot* stay valid for the skeleton's life); nothing here allocates
// after construction.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class Skeleton {
public:
    /// An instance in the setup pose, world transforms computed, default skin only.
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *_data; }

    /// Tint multiplied into every slot's colour (bosses flash red when hit).
    Color color = Color::white;
    /// Mirrors the whole skeleton about its origin's y axis (flipX) or x axis (flipY).
    bool flipX = false;
    bool flipY = false;

    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    Bone& rootBone() { return _bones.front(); }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    /// Slots in the order they are drawn, back to front.
    const std::vector<Slot*>& drawOrder() const { return _drawOrder; }
    std::vector<Slot*>& drawOrder() { return _drawOrder; }

    /// The bone or slot called `name`, or null.
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;

    /// The active skin; null means only the default skin.
    const Skin* skin() const { return _skin; }
    /// Switches to the skin called `name` ("" for the default skin only) and
    /// re-resolves every slot's attachment name through it. False, and nothing
    /// changes, when the data has no such skin.
    bool SetSkin(std::string_view name);
    /// Switches to `skin` (null: the default skin only), which must belong to this data.
    void SetSkin(const Skin* skin);

    /// The attachment that name index `nameIndex` of slot `slot` means under the
    /// active skin, falling back to the default skin; null when neither has it.
    const RegionAttachment* GetAttachment(int slot, int nameIndex) const;
    const RegionAttachment* GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
    /// Shows attachment `attachmentName` on slot `slotName` ("" hides the slot's
    /// attachment). False when there is no such slot or the slot never uses the name.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    /// Shows name index `nameIndex` (-1: none) on `slot`; used by timelines.
    void SetSlotAttachment(Slot& slot, int nameIndex);

    /// Local poses of every bone back to the setup pose.
    void SetBonesToSetupPose();
    /// Slot colours, setup attachments and the setup draw order back.
    void SetSlotsToSetupPose();
    /// Bones and slots back to the setup pose.
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }

    /// Recomputes every bone's skeleton-space transform (parents first).
    void UpdateWorldTransform();

private:
    const SkeletonData* _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<Slot*> _drawOrder;
    const Skin* _skin = nullptr;
};

}  // namespace engine
