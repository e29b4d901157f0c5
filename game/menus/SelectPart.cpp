#include "game/menus/SelectPart.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/PartItem.h"
#include "game/menus/PartUpgrade.h"
#include "game/menus/UpgradeItem.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(SelectPart, BaseController) {
    f.Add("PartItems", &SelectPart::PartItems).Add("UpgradeItem_", &SelectPart::UpgradeItem_);
}

void SelectPart::Awake() {
    if (PartItems.empty())
        for (game::PartItem* item : gameObject()->GetComponentsInChildren<game::PartItem>(true))
            PartItems.push_back(item);
    engine::Ref<SelectPart> self(this);
    for (const engine::Ref<game::PartItem>& entry : PartItems) {
        game::PartItem* item = entry.get();
        engine::Button* button = item ? item->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        const int id = item->PartId;
        button->onClick.AddListener([self, id] {
            if (SelectPart* row = self.get()) row->SetFocus(id);
        });
    }
}

void SelectPart::SetFocus(int id) {
    FocusId = id;
    PartType kind = PartType::MAIN;
    for (const engine::Ref<game::PartItem>& entry : PartItems) {
        if (game::PartItem* item = entry.get()) {
            item->SetFocus(item->PartId == id);
            kind = item->PartType;
        }
    }
    game::UpgradeItem* card = UpgradeItem_.get();
    DataManager& data = DataManager::Instance();
    Profile& profile = data.Record().PlayerProfile;
    Part* part = PartUpgrade::Find(profile, kind, id);
    if (!card || !part) return;
    const int idDefault = kind == PartType::MAIN  ? profile.DefaultShip
                          : kind == PartType::SUB ? profile.DefaultTinyShip
                                                  : profile.DefaultPowerCore;
    const int idCurrent = kind == PartType::MAIN  ? data.CurrentShip
                          : kind == PartType::SUB ? data.CurrentTinyShip
                                                  : data.CurrentPowerCore;
    card->SetInfo(*part, idDefault, idCurrent);
}

}  // namespace game
