#include "game/menus/MainController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/menus/Home.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/services/APIHelper.h"
#include "game/services/FacebookHelper.h"

namespace game {

QV_COMPONENT(MainController, StageController) {
    f.Add("TextEnergy", &MainController::TextEnergy)
        .Add("TextCoins", &MainController::TextCoins)
        .Add("TextGems", &MainController::TextGems)
        .Add("Home_", &MainController::Home_);
}

void MainController::Awake() { DataManager::Instance().ResetCurrentParts(); }

void MainController::Start() {
    StageController::Start();
    engine::Time::timeScale = 1.0f;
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
}

void MainController::SetEnergy(int energy) {
    if (engine::Text* text = TextEnergy.get())
        text->SetText(std::to_string(energy) + "/" + std::to_string(DataManager::Instance().MaxEnergy()));
}

void MainController::SetCoin(int coin) {
    if (engine::Text* text = TextCoins.get()) text->SetText(FormatUtil::FormatHighScore(coin));
}

void MainController::SetGem(int gem) {
    if (engine::Text* text = TextGems.get()) text->SetText(FormatUtil::FormatHighScore(gem));
}

void MainController::OnStageOpen() {
    StageController::OnStageOpen();
    if (game::AudioController* audio = GameController::AudioController.get()) audio->PlayLoop(AUDIO::BACKGROUND_MENU);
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

}  // namespace game
