#include "game/menus/StartGame.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogBuyBooster.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/menus/MainController.h"
#include "game/menus/MissionItem.h"
#include "game/menus/SelectStage.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/record/StageInfo.h"
#include "game/rules/DataManager.h"
#include "game/widgets/BoosterItem.h"
#include "game/widgets/NineStars.h"

namespace game {

QV_COMPONENT(StartGame, GameState) {
    f.Add("ButtonBack", &StartGame::ButtonBack)
        .Add("ButtonNormal", &StartGame::ButtonNormal)
        .Add("ButtonHard", &StartGame::ButtonHard)
        .Add("ButtonHell", &StartGame::ButtonHell)
        .Add("FocusNormal", &StartGame::FocusNormal)
        .Add("FocusHard", &StartGame::FocusHard)
        .Add("FocusHell", &StartGame::FocusHell)
        .Add("ButtonPlay", &StartGame::ButtonPlay)
        .Add("MissionItems", &StartGame::MissionItems)
        .Add("TextLevel", &StartGame::TextLevel)
        .Add("ButtonBoosters", &StartGame::ButtonBoosters)
        .Add("TextBooster", &StartGame::TextBooster)
        .Add("NineStars", &StartGame::NineStars);
}

namespace {
StageInfo* CurrentStageInfo() {
    DataGame& record = DataManager::Instance().Record();
    const int stage = record.CurrentStage;
    return stage >= 0 && static_cast<size_t>(stage) < record.ListStages.size()
               ? &record.ListStages[static_cast<size_t>(stage)]
               : nullptr;
}
}  // namespace

void StartGame::Start() {
    GameState::Start();
    Wire();
}

void StartGame::Wire() {
    if (_wired) return;
    _wired = true;
    engine::Ref<StartGame> self = this;
    auto wire = [&self](engine::Button* button, std::function<void(StartGame&)> press) {
        if (button)
            button->onClick.AddListener([self, press] {
                if (StartGame* page = self.get()) press(*page);
            });
    };
    wire(ButtonBack.get(), [](StartGame& p) { p.PressBack(); });
    wire(ButtonNormal.get(), [](StartGame& p) { p.SetModeGame(0); });
    wire(ButtonHard.get(), [](StartGame& p) { p.SetModeGame(1); });
    wire(ButtonHell.get(), [](StartGame& p) { p.SetModeGame(2); });
    wire(ButtonPlay.get(), [](StartGame& p) { p.Play(); });
    for (const engine::Ref<BoosterItem>& ref : ButtonBoosters) {
        BoosterItem* item = ref.get();
        if (!item || !item->Button) continue;
        engine::Ref<BoosterItem> booster = item;
        item->Button->onClick.AddListener([self, booster] {
            if (StartGame* page = self.get()) PressBooster(booster.get(), page->TextBooster.get());
        });
    }
}

void StartGame::Open() {
    GameState::Open();
    Wire();
    if (game::MainController* main = GameState::MainController()) main->ShowTabMenu(false);
    InitMission();
    StageInfo* info = CurrentStageInfo();
    const int mode = info ? info->CurrentMode : 0;
    if (!SetModeGame(mode)) SetModeGame(0);
    const int stage = DataManager::Instance().Record().CurrentStage;
    if (TextLevel) TextLevel->SetText("LEVEL " + std::to_string(stage + 1));
    if (info && NineStars) NineStars->SetInfo(*info);
    engine::Button* modeButtons[] = {ButtonNormal.get(), ButtonHard.get(), ButtonHell.get()};
    if (engine::Button* chosen = modeButtons[std::clamp(_modeGame, 0, 2)]) {
        engine::Transform* t = chosen->transform();
        engine::Tweens::Kill(t);
        t->SetLocalScale({1, 1, 1});
        engine::DOScale(t, 1.1f, 0.2f).SetDelay(0.1f).SetLoops(2, engine::LoopType::Yoyo).SetTarget(t);
    }
    for (size_t i = 0; i < MissionItems.size(); ++i) {
        MissionItem* row = MissionItems[i].get();
        if (!row) continue;
        engine::Transform* t = row->transform();
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 1, 1});
        engine::DOScaleX(t, 1.0f, 0.3f).SetDelay(0.1f * static_cast<float>(i) + 0.15f).SetTarget(t);
    }
    ResetBoosters(ButtonBoosters);
    if (TextBooster) TextBooster->SetText("");
}

void StartGame::ResetBoosters(const std::vector<engine::Ref<game::BoosterItem>>& boosters) {
    DataManager& data = DataManager::Instance();
    const Profile& profile = data.Record().PlayerProfile;
    for (size_t i = 0; i < boosters.size(); ++i) {
        BoosterItem* item = boosters[i].get();
        if (!item) continue;
        engine::Transform* t = item->transform();
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 1});
        engine::DOScale(t, 0.85f, 0.2f).SetDelay(0.05f * static_cast<float>(i) + 0.2f).SetTarget(t);
        const size_t id = static_cast<size_t>(item->Id);
        item->SetNumber(id < profile.NumBoosters.size() ? profile.NumBoosters[id] : 0);
        if (item->ImageFocus) item->ImageFocus->gameObject()->SetActive(false);
    }
    data.ListBoosters.fill(false);
}

void StartGame::InitMission() {
    DataManager& data = DataManager::Instance();
    const StageInfo* info = CurrentStageInfo();
    const int stage = data.Record().CurrentStage;
    for (size_t i = 0; i < MissionItems.size(); ++i) {
        MissionItem* row = MissionItems[i].get();
        if (!row) continue;
        row->SetCoin(DataManager::GetMissionReward(stage, _modeGame));
        const size_t index = i + 3 * static_cast<size_t>(_modeGame);
        row->SetDone(info && index < info->MissionsStatus.size() && info->MissionsStatus[index].IsComplete);
    }
}

bool StartGame::SetModeGame(int mode) {
    DataManager& data = DataManager::Instance();
    const int stage = data.Record().CurrentStage;
    if (mode > 0 && data.StarOfStage(stage)[static_cast<size_t>(mode - 1)] == 0) {
        if (game::DialogNoti* notice =
                GameController::DialogManager ? GameController::DialogManager->DialogNoti() : nullptr)
            notice->Show(MODE_NOTICE, GameController::TITLE_OPPS, engine::Color::red);
        return false;
    }
    if (StageInfo* info = CurrentStageInfo()) info->CurrentMode = mode;
    data.CurrentModeGame = mode;
    _modeGame = mode;
    InitMission();
    if (FocusNormal) FocusNormal->SetActive(mode == 0);
    if (FocusHard) FocusHard->SetActive(mode == 1);
    if (FocusHell) FocusHell->SetActive(mode == 2);
    return true;
}

void StartGame::SetBoosterText(int id) {
    engine::Text* text = TextBooster.get();
    if (!text || id < 0 || static_cast<size_t>(id) >= TextData::BOOSTER_DES.size()) return;
    text->SetText(TextData::BOOSTER_DES[static_cast<size_t>(id)]);
    engine::Tweens::Kill(text);
    engine::Color c = text->color;
    c.a = 1.0f;
    text->color = c;
    engine::DOFade(text, 0.0f, 0.5f).SetDelay(3.0f).SetTarget(text);
}

void StartGame::PressBooster(BoosterItem* item, engine::Text* description) {
    if (!item) return;
    const int id = static_cast<int>(item->Id);
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    const int owned =
        static_cast<size_t>(id) < profile.NumBoosters.size() ? profile.NumBoosters[static_cast<size_t>(id)] : 0;
    if (owned != 0) {
        if (description && static_cast<size_t>(id) < TextData::BOOSTER_DES.size()) {
            description->SetText(TextData::BOOSTER_DES[static_cast<size_t>(id)]);
            engine::Tweens::Kill(description);
            engine::Color c = description->color;
            c.a = 1.0f;
            description->color = c;
            engine::DOFade(description, 0.0f, 0.5f).SetDelay(3.0f).SetTarget(description);
        }
        item->SetFocus(!item->IsFocus());
        return;
    }
    // None owned: a pack for coins, confirmed first; paid, granted and saved in one step.
    if (static_cast<size_t>(id) >= profile.NumBoosters.size()) return;
    engine::Ref<BoosterItem> booster = item;
    const game::CallBack buy = [booster, id] {
        if (!GameController::Purchase(true, BOOSTER_PRICE)) return;
        Profile& p = DataManager::Instance().Record().PlayerProfile;
        Currency::Add(p.NumBoosters[static_cast<size_t>(id)], BOOSTER_PACK);
        Preference::Instance().SaveData();
        if (BoosterItem* b = booster.get()) {
            b->SetNumber(p.NumBoosters[static_cast<size_t>(id)]);
            b->SetFocus(true);
        }
    };
    const std::string des = static_cast<size_t>(id) < TextData::BOOSTER_DES.size()
                                ? std::string(TextData::BOOSTER_DES[static_cast<size_t>(id)])
                                : std::string("BOOSTER");
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (game::DialogBuyBooster* confirm = dialogs ? dialogs->DialogBuyBooster() : nullptr) {
        const TemplateController* t = GameController::TemplateController.get();
        const engine::Sprite* icon = t && static_cast<size_t>(id) < t->IconBoosterSprites.size()
                                         ? t->IconBoosterSprites[static_cast<size_t>(id)]
                                         : nullptr;
        confirm->Show(icon, des + "\n" + FormatUtil::Format(TextData::BUY_BOOSTER, BOOSTER_PRICE), buy);
        return;
    }
    if (game::DialogNoti* notice = dialogs ? dialogs->DialogNoti() : nullptr)
        notice->Show(FormatUtil::Format(TextData::BUY_BOOSTER, BOOSTER_PRICE), des, buy);
}

void StartGame::Play() {
    DataManager::Instance().MatchData.IsEndless = false;
    GameState::Play();
}

void StartGame::PressBack() {
    Close();
    if (game::MainController* main = GameState::MainController(); main && main->SelectStage_)
        main->SelectStage_->Open();
}

}  // namespace game
