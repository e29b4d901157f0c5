#include "game/menus/UpgradePanel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/TutorialController.h"
#include "game/menus/MainController.h"
#include "game/menus/PartItem.h"
#include "game/menus/PartUpgrade.h"
#include "game/menus/SelectPart.h"
#include "game/menus/SkillDetail.h"
#include "game/menus/UpgradeItem.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/widgets/Tab.h"

namespace game {

QV_COMPONENT(UpgradePanel, GameState) {
    f.Add("ShipItems", &UpgradePanel::ShipItems)
        .Add("TinyShipItems", &UpgradePanel::TinyShipItems)
        .Add("PowerCoreItems", &UpgradePanel::PowerCoreItems)
        .Add("UpgradeTab", &UpgradePanel::UpgradeTab)
        .Add("SkillDetail_", &UpgradePanel::SkillDetail_);
}

void UpgradePanel::Awake() {
    GameState::Awake();
    engine::Ref<UpgradePanel> self(this);
    if (game::Tab* tab = UpgradeTab.get())
        tab->SetFocusCallBack([self] {
            if (UpgradePanel* panel = self.get()) panel->RefeshInfo(true);
        });
}

void UpgradePanel::Open() {
    GameState::Open();
    for (const engine::Ref<game::UpgradeItem>* card : {&ShipItems, &TinyShipItems, &PowerCoreItems})
        if (game::UpgradeItem* c = card->get()) c->SkillDetail_ = SkillDetail_;
    if (game::SkillDetail* detail = SkillDetail_.get()) detail->gameObject()->SetActive(false);
    if (game::Tab* tab = UpgradeTab.get()) {
        tab->SetFocus(tab->Value);  // shows the page (and refreshes it through the callback)
    } else {
        RefeshInfo(true);
    }
}

void UpgradePanel::Open(int tab) {
    if (game::Tab* bar = UpgradeTab.get()) bar->Value = tab;
    Open();
}

int UpgradePanel::Page() const {
    const game::Tab* tab = UpgradeTab.get();
    return tab ? tab->Value : 0;
}

void UpgradePanel::RefeshInfo(bool changeFocus) {
    switch (Page()) {
        case 1:
            InitSubShipInfo(changeFocus);
            break;
        case 2:
            InitPowerCoreInfo(changeFocus);
            break;
        default:
            InitMainShipInfo(changeFocus);
            break;
    }
}

void UpgradePanel::InitRow(game::UpgradeItem* card, int idCurrent, bool changeFocus) {
    game::SelectPart* row = card ? card->SelectPart_.get() : nullptr;
    if (!row) return;
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    for (const engine::Ref<game::PartItem>& entry : row->PartItems) {
        game::PartItem* item = entry.get();
        if (!item) continue;
        const Part* part = PartUpgrade::Find(profile, item->PartType, item->PartId);
        item->SetInfo(part && part->IsUnlock, idCurrent, changeFocus);
    }
    if (changeFocus) row->SetFocus(idCurrent);
}

void UpgradePanel::InitMainShipInfo(bool changeFocus) {
    InitRow(ShipItems.get(), DataManager::Instance().CurrentShip, changeFocus);
}

void UpgradePanel::InitSubShipInfo(bool changeFocus) {
    InitRow(TinyShipItems.get(), DataManager::Instance().CurrentTinyShip, changeFocus);
}

void UpgradePanel::InitPowerCoreInfo(bool changeFocus) {
    InitRow(PowerCoreItems.get(), DataManager::Instance().CurrentPowerCore, changeFocus);
}

void UpgradePanel::OnPartChanged() {
    RefeshInfo(false);
    if (game::MainController* main = GameState::MainController()) {
        main->CheckAchievementAndQuest();
        main->RefreshHome();
    }
}

void UpgradePanel::GoToUpgrades(bool lesson) {
    if (game::MainController* main = GameState::MainController()) {
        main->ShowTabMenu(true);
        main->FocusTab(MainController::TAB_UPGRADE, 0);
    }
    UpgradePanel* panel = engine::FindObjectOfType<UpgradePanel>(true);
    if (!panel) {
        engine::Log::Info("UpgradePanel: no upgrades tab on this screen");
        return;
    }
    if (!panel->gameObject()->activeSelf() || panel->Page() != 0) panel->Open(0);
    if (lesson) panel->StartCoroutine(panel->_PointLesson());
}

engine::Routine UpgradePanel::_PointLesson() {
    co_await engine::WaitForSecondsRealtime(LESSON_POINT_DELAY);
    game::UpgradeItem* card = ShipItems.get();
    game::DialogManager* dialogs = GameController::DialogManager.get();
    game::TutorialController* tutorial = dialogs ? dialogs->TutorialController() : nullptr;
    if (card && tutorial) tutorial->ShowTutorial(card->ButtonUpgradeCoin.get(), "", false);
}

void UpgradePanel::LessonDone() {
    if (game::MainController* main = GameState::MainController()) main->FocusTab(MainController::TAB_HOME);
}

}  // namespace game
