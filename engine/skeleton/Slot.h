// A slot of a posed skeleton: the bone it rides, its current colour and the
// attachment it shows. Which attachment a name means depends on the skeleton's
// skin, so the slot keeps the name it was asked to show (an index into its data's
// attachment names) as well as the attachment that name resolved to; switching
// skins re-resolves the name.
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : color(data.color), _data(&data), _bone(&bone) {}

    /// Colour multiplied into the attachment's (animated by colour timelines).
    Color color;

    const SlotData& data() const { return *_data; }
    const std::string& name() const { return _data->name; }
    /// The bone the slot rides; its world position is where the slot's parts sit.
    Bone& bone() const { return *_bone; }

    /// The attachment shown, or null (none asked for, or none in the skins).
    const RegionAttachment* attachment() const { return _attachment; }
    /// Index of the attachment name the slot shows in data().attachmentNames; -1 for none.
    int attachmentName() const { return _attachmentName; }
    /// The attachment name shown, empty for none.
    std::string_view attachmentNameText() const {
        return _attachmentName < 0 ? std::string_view()
                                   : std::string_view(_data->attachmentNames[static_cast<size_t>(_attachmentName)]);
    }

private:
    friend class Skeleton;
    const SlotData* _data;
    Bone* _bone;
    int _attachmentName = -1;
    const RegionAttachment* _attachment = nullptr;
};

}  // namespace engine
