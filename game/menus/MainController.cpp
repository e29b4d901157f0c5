#include "game/menus/MainController.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogBox.h"
#include "game/dialogs/DialogBuyEnergy.h"
#include "game/dialogs/DialogDailyBonus.h"
#include "game/dialogs/DialogDrone.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogOpenChest.h"
#include "game/dialogs/DialogRank.h"
#include "game/dialogs/DialogSetting.h"
#include "game/dialogs/DialogVip.h"
#include "game/menus/BossTrainer.h"
#include "game/menus/ComingSoonPage.h"
#include "game/menus/GameDefeat.h"
#include "game/menus/GameVictory.h"
#include "game/menus/Home.h"
#include "game/menus/SelectStage.h"
#include "game/menus/StartGame.h"
#include "game/menus/StartGameEndless.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/rules/EnergyClock.h"
#include "game/services/APIHelper.h"
#include "game/services/FacebookHelper.h"
#include "game/widgets/SwipeMenu.h"
#include "game/widgets/Tab.h"

namespace game {

QV_COMPONENT(MainController, StageController) {
    f.Add("TabOption", &MainController::TabOption)
        .Add("SpriteNormal", &MainController::SpriteNormal)
        .Add("SpriteFocus", &MainController::SpriteFocus)
        .Add("SelectStage_", &MainController::SelectStage_)
        .Add("StartGame_", &MainController::StartGame_)
        .Add("BossTrainer_", &MainController::BossTrainer_)
        .Add("StartGameEndless_", &MainController::StartGameEndless_)
        .Add("Home_", &MainController::Home_)
        .Add("GameVictory_", &MainController::GameVictory_)
        .Add("GameDefeat_", &MainController::GameDefeat_)
        .Add("TextEnergy", &MainController::TextEnergy)
        .Add("TextCoins", &MainController::TextCoins)
        .Add("TextGems", &MainController::TextGems)
        .Add("TextEnergyCountDown", &MainController::TextEnergyCountDown)
        .Add("SwipeMenu_", &MainController::SwipeMenu_)
        .Add("TabMenu", &MainController::TabMenu)
        .Add("ButtonAddCoin", &MainController::ButtonAddCoin)
        .Add("ButtonAddGem", &MainController::ButtonAddGem)
        .Add("ButtonAddEnergy", &MainController::ButtonAddEnergy)
        .Add("ButtonSetting", &MainController::ButtonSetting)
        .Add("CoinImage", &MainController::CoinImage)
        .Add("GemImage", &MainController::GemImage)
        .Add("EnergyImage", &MainController::EnergyImage)
        .Add("DotAchievement", &MainController::DotAchievement)
        .Add("DotShop", &MainController::DotShop)
        .Add("TabPages", &MainController::TabPages)
        .Add("ComingSoonTemplate", &MainController::ComingSoonTemplate);
}

void MainController::Awake() {
    DataManager::Instance().ResetCurrentParts();
    InstancePanels();
    CheckStageAvailable();
}

void MainController::InstancePanels() {
    engine::Resources* resources = engine::Resources::Current();
    for (size_t i = 0; i < TabPages.size() && i < PanelTemplates.size(); ++i) {
        engine::GameObject* page = TabPages[i].get();
        if (!page || PanelTemplates[i].empty()) continue;
        const std::string path(PanelTemplates[i]);
        const engine::GameObject* prefab =
            resources && resources->Locate(path, {".json"}) ? resources->LoadTemplate(path) : nullptr;
        engine::GameObject* panel = nullptr;
        if (prefab) {
            panel = engine::Instantiate(prefab, page->transform());
        } else if (ComingSoonTemplate) {
            panel = engine::Instantiate(ComingSoonTemplate.get(), page->transform());
            if (ComingSoonPage* soon = panel->GetComponent<ComingSoonPage>()) soon->SetFeature(TabNames[i]);
        }
        if (!panel) continue;
        GameState* state = panel->GetComponent<GameState>();
        if (i == TAB_UPGRADE) UpgradePanel_ = state;
        if (i == TAB_SHOP) ShopPanel_ = state;
        if (TabOption && i < TabOption->Panels.size()) TabOption->Panels[i] = panel;
    }
}

void MainController::Start() {
    StageController::Start();
    engine::Time::timeScale = 1.0f;
    engine::Ref<MainController> self = this;
    if (SwipeMenu_)
        SwipeMenu_->SetFocusCallBack([self] {
            MainController* main = self.get();
            if (main && main->TabOption && main->SwipeMenu_->MinTabIndex != main->TabOption->Value)
                main->TabOption->SetFocus(main->SwipeMenu_->MinTabIndex);
        });
    if (TabOption) {
        TabOption->SetFocusCallBack([self] {
            if (MainController* main = self.get()) main->OnTabChanged();
        });
    }
    auto wire = [&self](engine::Button* button, std::function<void(MainController&)> press) {
        if (button)
            button->onClick.AddListener([self, press] {
                if (MainController* main = self.get()) press(*main);
            });
    };
    auto toShop = [](MainController& main, float vertical) {
        if (game::DialogManager* dialogs = GameController::DialogManager.get()) dialogs->HideAllDialog();
        main.CloseStagePages();
        main.ShowTabMenu(true);
        main.FocusTab(TAB_SHOP);
        if (GameState* shop = main.ShopPanel_.get())
            if (auto* scroll = shop->gameObject()->GetComponentInChildren<engine::ScrollRect>())
                scroll->SetNormalizedPosition({scroll->normalizedPosition().x, vertical});
    };
    wire(ButtonAddCoin.get(), [toShop](MainController& m) { toShop(m, 0.0f); });
    wire(ButtonAddGem.get(), [toShop](MainController& m) { toShop(m, 1.0f); });
    wire(ButtonAddEnergy.get(), [](MainController& m) { m.OpenFeature(HubFeature::BUY_ENERGY); });
    wire(ButtonSetting.get(), [](MainController& m) { m.OpenFeature(HubFeature::SETTINGS); });
    DataManager::Instance().UpdateStarAchievement();
    CheckAchievementAndQuest();
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        dialogs->SetCounters(CoinImage ? CoinImage->transform() : nullptr, GemImage ? GemImage->transform() : nullptr,
                             EnergyImage ? EnergyImage->transform() : nullptr);
    if (TabOption) TabOption->SetFocus(TabOption->Value);
    if (SwipeMenu_) {
        SwipeMenu_->SetMixTabIndex(TabOption ? TabOption->Value : TAB_HOME);
        SwipeMenu_->SnapNow();
    }
}

void MainController::OnTabChanged() {
    Tab* tab = TabOption.get();
    if (!tab) return;
    // The buttons sit side by side, the focused one wider, the row centred on the bar.
    float total = 0.0f;
    std::vector<float> widths(tab->Buttons.size(), 0.0f);
    for (size_t i = 0; i < tab->Buttons.size(); ++i) {
        const engine::Sprite* size = static_cast<int>(i) == tab->Value ? SpriteFocus : SpriteNormal;
        widths[i] = size ? size->nativeSize().x : 0.0f;
        total += widths[i];
    }
    float left = -total * 0.5f;
    for (size_t i = 0; i < tab->Buttons.size(); ++i) {
        engine::Button* button = tab->Buttons[i].get();
        if (!button) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
        const bool focused = static_cast<int>(i) == tab->Value;
        const engine::Sprite* size = focused ? SpriteFocus : SpriteNormal;
        engine::Tweens::Kill(rt);
        if (rt && size) {
            engine::DOSizeDelta(rt, size->nativeSize(), 0.1f).SetTarget(rt);
            engine::DOAnchorPosX(rt, left + widths[i] * 0.5f, 0.1f).SetTarget(rt);
        }
        left += widths[i];
        if (engine::Text* label = Tab::LabelOf(button)) label->gameObject()->SetActive(focused);
    }
    if (SwipeMenu_ && SwipeMenu_->MinTabIndex != tab->Value) SwipeMenu_->SetMixTabIndex(tab->Value);
}

void MainController::Update() {
    // Texts are rebuilt only when a value changed, so a still frame formats nothing.
    const Profile& profile = DataManager::Instance().Record().PlayerProfile;
    const int maxEnergy = DataManager::Instance().MaxEnergy();
    if (profile.Energy != _shownEnergy || maxEnergy != _shownMaxEnergy) {
        SetEnergy(profile.Energy);
        _shownEnergy = profile.Energy;
        _shownMaxEnergy = maxEnergy;
    }
    if (profile.Coin != _shownCoin) {
        SetCoin(profile.Coin);
        _shownCoin = profile.Coin;
    }
    if (profile.Gem != _shownGem) {
        SetGem(profile.Gem);
        _shownGem = profile.Gem;
    }
    time_ += engine::Time::deltaTime;
    if (time_ >= CHECK_INTERVAL) {
        time_ = 0.0f;
        if (profile.Energy < maxEnergy) {
            CheckEnergy();
        } else if (engine::Text* countdown = TextEnergyCountDown.get()) {
            countdown->SetText(TextData::FULL);
        }
        CheckStageAvailable();
    }
}

void MainController::SetEnergy(int energy) {
    const int maxEnergy = DataManager::Instance().MaxEnergy();
    if (engine::Text* text = TextEnergy.get()) text->SetText(std::to_string(energy) + "/" + std::to_string(maxEnergy));
    if (energy == maxEnergy)
        if (engine::Text* countdown = TextEnergyCountDown.get()) countdown->SetText(TextData::FULL);
}

// Calling this directly does not update the remembered value, so the text stays until the
// profile's coins next change.
void MainController::SetCoin(int coin) {
    if (engine::Text* text = TextCoins.get()) text->SetText(FormatUtil::FormatHighScore(coin));
}

void MainController::SetGem(int gem) {
    if (engine::Text* text = TextGems.get()) text->SetText(FormatUtil::FormatHighScore(gem));
}

void MainController::CheckEnergy() {
    DataManager& data = DataManager::Instance();
    const std::string countdown = EnergyClock::Check(data.Record().PlayerProfile, data.MaxEnergy());
    if (engine::Text* text = TextEnergyCountDown.get()) text->SetText(countdown);
}

void MainController::CheckStageAvailable() {
    DataManager& data = DataManager::Instance();
    std::vector<StageInfo>& stages = data.Record().ListStages;
    for (size_t i = 1; i < stages.size(); ++i) {
        if (stages[i].IsOpen) continue;
        const StageInfo& previous = stages[i - 1];
        if (previous.IsOpen && !previous.MissionsStatus.empty() && previous.MissionsStatus[0].IsComplete)
            stages[i].IsOpen = data.CountStars() >= stages[i].StarRequire();
        return;  // at most one stage per call
    }
}

void MainController::CheckAchievementAndQuest() {
    const DataGame& record = DataManager::Instance().Record();
    IsDailyQuestWarning = false;
    int claimed = 0;
    for (const QuestInfo& quest : record.QuestInfos) {
        if (quest.Status == 1) IsDailyQuestWarning = true;
        if (quest.Status == 2) ++claimed;
    }
    // The three daily combos are reached at more than 1, 3 and 5 claimed quests.
    constexpr int COMBO_AT[] = {1, 3, 5};
    for (size_t i = 0; i < std::size(COMBO_AT); ++i)
        if (claimed > COMBO_AT[i] && i < record.ReceiveDailyCombo.size() && !record.ReceiveDailyCombo[i])
            IsDailyQuestWarning = true;
    IsAchievementWarning = false;
    for (const AchieveInfo& achieve : record.AchieveInfos)
        if (achieve.Status == 1) IsAchievementWarning = true;
    if (DotAchievement) DotAchievement->SetActive(IsDailyQuestWarning || IsAchievementWarning);
}

void MainController::OnStageOpen() {
    StageController::OnStageOpen();
    if (game::AudioController* audio = GameController::AudioController.get()) audio->PlayLoop(AUDIO::BACKGROUND_MENU);
    if (DotShop) DotShop->SetActive(!DataManager::Instance().Record().IsClaimedGiftDaily);
    Preference::Instance().SaveData();
    // A signed-in player's ranking row goes up each time Main opens.
    if (FacebookHelper* social = GameController::FacebookHelper.get(); social && social->IsLoggedIn())
        if (APIHelper* api = GameController::APIHelper.get()) api->UpdateMyInfo();
    ShowNextNotice();
}

void MainController::ShowNextNotice() {
    Preference& preference = Preference::Instance();
    game::DialogNoti* notice = GameController::DialogManager ? GameController::DialogManager->DialogNoti() : nullptr;
    if (!notice || !preference.HasNotice()) return;
    // One notice at a time, each in full; OK brings the next (closing leaves the rest for
    // the next opening of the Main screen).
    const std::optional<std::string> text = preference.TakeNotice();
    if (!text) return;
    engine::Ref<MainController> self = this;
    notice->Show(*text, NOTICE_TITLE, [self] {
        if (MainController* main = self.get()) main->ShowNextNotice();
    });
}

void MainController::ShowTabMenu(bool show) {
    if (TabMenu) TabMenu->SetActive(show);
}

void MainController::GoHome(bool isStartGame) {
    if (!isStartGame) {
        ShowTabMenu(true);
        return;
    }
    ShowTabMenu(false);
    if (SelectStage_) SelectStage_->Open();
}

void MainController::CloseStagePages() {
    if (SelectStage_ && SelectStage_->gameObject()->activeSelf()) SelectStage_->Close();
    if (StartGame_ && StartGame_->gameObject()->activeSelf()) StartGame_->Close();
    if (StartGameEndless_ && StartGameEndless_->gameObject()->activeSelf()) StartGameEndless_->Close();
    if (BossTrainer_ && BossTrainer_->gameObject()->activeSelf()) BossTrainer_->Close();
}

bool MainController::PressBack() {
    auto open = [](const auto& page) { return page && page->gameObject()->activeInHierarchy(); };
    if (open(GameVictory_)) return GameVictory_->ButtonBack && GameVictory_->ButtonBack->Press();
    if (open(GameDefeat_)) return GameDefeat_->ButtonBack && GameDefeat_->ButtonBack->Press();
    if (open(StartGame_)) {
        StartGame_->PressBack();
        return true;
    }
    if (open(StartGameEndless_)) {
        StartGameEndless_->PressBack();
        return true;
    }
    if (open(BossTrainer_)) {
        BossTrainer_->PressBack();
        return true;
    }
    if (open(SelectStage_)) {
        SelectStage_->PressBack();
        return true;
    }
    if (TabOption && TabOption->Value != TAB_HOME) {
        FocusTab(TAB_HOME);
        return true;
    }
    return false;
}

void MainController::FocusTab(int index, int subTab) {
    if (TabOption) TabOption->SetFocus(index);
    if (index == TAB_UPGRADE && subTab >= 0 && UpgradePanel_)
        if (Tab* own = UpgradePanel_->gameObject()->GetComponentInChildren<Tab>(true)) own->SetFocus(subTab);
}

void MainController::RefreshHome() {
    if (Home_) Home_->Open();
}

void MainController::AfterPlayEndless() {
    DataManager& data = DataManager::Instance();
    data.UpdateAndGet3QuestInfosAfterPlay();
    data.UpdateAchieveAfterPlay();
    CheckAchievementAndQuest();
    if (StartGameEndless_) StartGameEndless_->Open();
    data.MatchData.Reset();
}

void MainController::OpenFeature(HubFeature feature) {
    // The dialogs of the hub join here as they are built; until then a toast says so.
    if (game::DialogManager* dialogs = GameController::DialogManager.get()) {
        game::Popup* dialog = nullptr;
        if (feature == HubFeature::SETTINGS) dialog = dialogs->DialogSetting();
        if (feature == HubFeature::BUY_ENERGY) dialog = dialogs->DialogBuyEnergy();
        if (feature == HubFeature::DAILY_BONUS) dialog = dialogs->DialogDailyBonus();
        if (feature == HubFeature::VIP) dialog = dialogs->DialogVip();
        if (feature == HubFeature::BOX) dialog = dialogs->DialogBox();
        if (feature == HubFeature::STAR_CHEST) {
            DataManager& data = DataManager::Instance();
            if (data.Record().StarColect < data.StarChestRequire()) {
                GameState::ShowToast(FormatUtil::Format(TextData::STAR_CHEST_REQUIRE, data.StarChestRequire()));
                return;
            }
            dialog = dialogs->DialogOpenChest();
        }
        if (feature == HubFeature::DRONE) dialog = dialogs->DialogDrone();
        if (dialog) {
            dialog->Show();
            return;
        }
    }
    std::string_view name;
    switch (feature) {
        case HubFeature::SETTINGS:
            name = "The settings";
            break;
        case HubFeature::BUY_ENERGY:
            name = "The energy refill";
            break;
        case HubFeature::DAILY_BONUS:
            name = "The daily bonus";
            break;
        case HubFeature::VIP:
            name = "VIP";
            break;
        case HubFeature::RANK:
            if (game::DialogRank* rank =
                    GameController::DialogManager ? GameController::DialogManager->DialogRank() : nullptr) {
                rank->Show();
                return;
            }
            name = "The world ranking";
            break;
        case HubFeature::BOX:
            name = "Opening boxes";
            break;
        case HubFeature::DRONE:
            name = "The drone hangar";
            break;
        case HubFeature::STAR_CHEST:
            name = "The star chest";
            break;
    }
    GameState::ShowToast(FormatUtil::Format(TextData::FEATURE_COMING, name));
}

}  // namespace game
