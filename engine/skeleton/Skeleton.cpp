/*
 * Builds bones and slots from shared data and resolves which attachment each slot shows. A slot
 * stores a name index, and GetAttachment turns it into an attachment through the active skin, then
 * the default one, so changing either the name or the skin means resolving again. Local bone poses
 * are only inputs: positions in skeleton space change when UpdateWorldTransform walks the bones.
 */
#include "engine/skeleton/Skeleton.h"

namespace engine {

Skeleton::Skeleton(const SkeletonData& data) : _data(&data) {
    // Reserved up front: bones point at their parents and slots at their bones.
    _bones.reserve(data.bones.size());
    // Parents must precede children in the data, since each bone takes the address of an element
    // already built and UpdateWorldTransform later reads the parent's fresh matrix in the same
    // order.
    for (const BoneData& b : data.bones)
        _bones.emplace_back(b, b.parent >= 0 ? &_bones[static_cast<size_t>(b.parent)] : nullptr);
    _slots.reserve(data.slots.size());
    for (const SlotData& s : data.slots) _slots.emplace_back(s, _bones[static_cast<size_t>(s.bone)]);
    _drawOrder.reserve(_slots.size());
    for (Slot& s : _slots) _drawOrder.push_back(&s);
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = _data->FindBone(name);
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(std::string_view name) const { return const_cast<Skeleton*>(this)->FindBone(name); }

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = _data->FindSlot(name);
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

const Slot* Skeleton::FindSlot(std::string_view name) const { return const_cast<Skeleton*>(this)->FindSlot(name); }

bool Skeleton::SetSkin(std::string_view name) {
    if (name.empty()) {
        SetSkin(static_cast<const Skin*>(nullptr));
        return true;
    }
    const Skin* skin = _data->FindSkin(name);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin) {
    // Null and the default skin give the same lookups, so storing null spares GetAttachment a
    // second search of the same skin.
    if (skin == &_data->defaultSkin()) skin = nullptr;
    _skin = skin;
    // A slot keeps the name it shows; the new skin decides what that name looks like.
    for (Slot& s : _slots) s._attachment = GetAttachment(s._data->index, s._attachmentName);
}

const RegionAttachment* Skeleton::GetAttachment(int slot, int nameIndex) const {
    if (nameIndex < 0) return nullptr;
    if (_skin) {
        if (const RegionAttachment* a = _skin->Get(slot, nameIndex)) return a;
    }
    return _data->defaultSkin().Get(slot, nameIndex);
}

const RegionAttachment* Skeleton::GetAttachment(std::string_view slotName, std::string_view attachmentName) const {
    int slot = _data->FindSlot(slotName);
    if (slot < 0) return nullptr;
    return GetAttachment(slot, _data->slots[static_cast<size_t>(slot)].FindAttachmentName(attachmentName));
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    // -1 means no attachment, but it is also what a failed lookup yields, so the empty name is
    // handled apart and an unknown one leaves the slot as it was.
    int nameIndex = -1;
    if (!attachmentName.empty()) {
        nameIndex = slot->_data->FindAttachmentName(attachmentName);
        if (nameIndex < 0) return false;
    }
    SetSlotAttachment(*slot, nameIndex);
    return true;
}

void Skeleton::SetSlotAttachment(Slot& slot, int nameIndex) {
    slot._attachmentName = nameIndex;
    slot._attachment = GetAttachment(slot._data->index, nameIndex);
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.color = s._data->color;
        SetSlotAttachment(s, s._data->setupAttachment);
        _drawOrder[i] = &s;
    }
}

void Skeleton::UpdateWorldTransform() {
    Affine root;
    // The flips live in the root matrix alone, so local poses keep their values: with flipX a root
    // bone at (3, 2) lands at (-3, 2).
    root.cx = {flipX ? -1.0f : 1.0f, 0, 0};
    root.cy = {0, flipY ? -1.0f : 1.0f, 0};
    for (Bone& b : _bones) b.UpdateWorldTransform(root);
}

}  // namespace engine
