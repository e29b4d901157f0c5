// SelectPart: the upgrade tab's row of thumbnails of one part kind. Focusing a part
// frames its thumbnail and fills the kind's detail card with it.
//
// What must stay true: exactly the thumbnail of the focused part shows its frame.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class PartItem;
class UpgradeItem;

class SelectPart : public BaseController {
public:
    /// The thumbnails; collected from the children when not authored.
    std::vector<engine::Ref<game::PartItem>> PartItems;
    /// The detail card this row fills.
    engine::Ref<game::UpgradeItem> UpgradeItem_;
    /// Id of the focused part.
    int FocusId = 0;

    /// Collects the thumbnails if needed and wires their clicks.
    void Awake() override;
    /// Frames part `id` and shows it on the detail card.
    void SetFocus(int id);
};

}  // namespace game
