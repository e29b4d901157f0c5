#include "game/menus/StartGameEndless.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/PlayController.h"
#include "game/menus/MainController.h"
#include "game/menus/SelectStage.h"
#include "game/menus/StartGame.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/widgets/BoosterItem.h"

namespace game {

QV_COMPONENT(StartGameEndless, GameState) {
    f.Add("ButtonBoosters", &StartGameEndless::ButtonBoosters)
        .Add("ButtonBack", &StartGameEndless::ButtonBack)
        .Add("ButtonPlay", &StartGameEndless::ButtonPlay)
        .Add("TextBooster", &StartGameEndless::TextBooster)
        .Add("TextLevel", &StartGameEndless::TextLevel)
        .Add("ImageAvatar", &StartGameEndless::ImageAvatar)
        .Add("TextBest", &StartGameEndless::TextBest)
        .Add("TextMissionDes", &StartGameEndless::TextMissionDes)
        .Add("TextReward", &StartGameEndless::TextReward)
        .Add("ButtonClaim", &StartGameEndless::ButtonClaim)
        .Add("ButtonClaimD", &StartGameEndless::ButtonClaimD)
        .Add("ImageProgress", &StartGameEndless::ImageProgress)
        .Add("ImageProgressBackground", &StartGameEndless::ImageProgressBackground)
        .Add("TextProgress", &StartGameEndless::TextProgress);
}

void StartGameEndless::Start() {
    GameState::Start();
    Wire();
}

void StartGameEndless::Wire() {
    if (_wired) return;
    _wired = true;
    engine::Ref<StartGameEndless> self = this;
    auto wire = [&self](engine::Button* button, void (StartGameEndless::*press)()) {
        if (button)
            button->onClick.AddListener([self, press] {
                if (StartGameEndless* page = self.get()) (page->*press)();
            });
    };
    wire(ButtonBack.get(), &StartGameEndless::PressBack);
    wire(ButtonPlay.get(), &StartGameEndless::Play);
    wire(ButtonClaim.get(), &StartGameEndless::Claim);
    for (const engine::Ref<BoosterItem>& ref : ButtonBoosters) {
        BoosterItem* item = ref.get();
        if (!item || !item->Button) continue;
        engine::Ref<BoosterItem> booster = item;
        item->Button->onClick.AddListener([self, booster] {
            if (StartGameEndless* page = self.get()) StartGame::PressBooster(booster.get(), page->TextBooster.get());
        });
    }
}

void StartGameEndless::CountFinishedMatch() {
    DataManager& data = DataManager::Instance();
    MatchData& match = data.MatchData;
    if (!match.IsEndless || match.EndlessKillsCounted) return;
    match.EndlessKillsCounted = true;
    DataGame& record = data.Record();
    record.EnermyKillInLevel += std::max(0, match.EnemyDestroy);
    record.BestKillEnemy = std::max(record.BestKillEnemy, match.EnemyDestroy);
}

void StartGameEndless::Open() {
    GameState::Open();
    Wire();
    if (game::MainController* main = GameState::MainController()) main->ShowTabMenu(false);
    CountFinishedMatch();
    SetInfo();
    StartGame::ResetBoosters(ButtonBoosters);
    if (TextBooster) TextBooster->SetText("");
    const TemplateController* templates = GameController::TemplateController.get();
    if (ImageAvatar && templates) {
        const int ship = DataManager::Instance().CurrentShip;
        if (const engine::Sprite* sprite = TemplateController::At(templates->SpriteCharacters, ship))
            ImageAvatar->sprite = sprite;
    }
}

void StartGameEndless::SetInfo() {
    const DataGame& record = DataManager::Instance().Record();
    const int level = record.MissionLevel;
    const int target = DataManager::GetMissionEndless(level);
    const int reward = DataManager::GetRewardEndless(level);
    if (TextLevel) TextLevel->SetText(FormatUtil::Format(TextData::MISSION_LEVEL, level + 1));
    if (TextMissionDes) TextMissionDes->SetText(FormatUtil::Format("KILL {0} ENEMIES", target));
    if (TextBest) TextBest->SetText(FormatUtil::Format(TextData::BEST_SCORE, record.BestKillEnemy));
    if (TextProgress) TextProgress->SetText(std::to_string(record.EnermyKillInLevel) + "/" + std::to_string(target));
    if (TextReward) TextReward->SetText(FormatUtil::FormatMoneyDetail(reward));
    const float fraction =
        target > 0 ? static_cast<float>(record.EnermyKillInLevel) / static_cast<float>(target) : 0.0f;
    if (ImageProgress && ImageProgressBackground) {
        const engine::Rect back = ImageProgressBackground->rect();
        engine::DOSizeDelta(ImageProgress.get(), {back.width * std::min(fraction, 1.0f), back.height}, 0.3f)
            .SetTarget(ImageProgress.get());
    }
    if (ButtonClaim) ButtonClaim->gameObject()->SetActive(fraction >= 1.0f);
    if (ButtonClaimD) ButtonClaimD->SetActive(fraction < 1.0f);
}

void StartGameEndless::Claim() {
    DataGame& record = DataManager::Instance().Record();
    const int level = record.MissionLevel;
    if (record.EnermyKillInLevel < DataManager::GetMissionEndless(level)) return;
    const int reward = DataManager::GetRewardEndless(level);
    if (game::DialogManager* dialogs = GameController::DialogManager.get(); dialogs && ButtonClaim)
        dialogs->StartCoinEffect(ButtonClaim->transform()->position());
    Currency::Add(record.PlayerProfile.Coin, reward);
    record.MissionLevel = level + 1;
    record.EnermyKillInLevel = 0;
    AudioController::PlaySound(AUDIO::CLAIM);
    SetInfo();
}

void StartGameEndless::Play() {
    // Endless mode plays from its own level; a build without it says so and spends nothing.
    engine::Resources* resources = engine::Resources::Current();
    if (!resources || !resources->Locate(std::string(PlayController::ENDLESS_TEMPLATE), {".json"})) {
        ShowToast(FormatUtil::Format(TextData::FEATURE_COMING, "Endless mode"));
        return;
    }
    DataManager::Instance().MatchData.IsEndless = true;
    GameState::Play();
}

void StartGameEndless::PressBack() {
    Close();
    if (game::MainController* main = GameState::MainController(); main && main->SelectStage_)
        main->SelectStage_->Open();
}

}  // namespace game
