#include "game/menus/SelectStage.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogOpenBox.h"
#include "game/dialogs/DialogOpenChest.h"
#include "game/effects/MenuMotion.h"
#include "game/menus/BossTrainer.h"
#include "game/menus/MainController.h"
#include "game/menus/MissionPoint.h"
#include "game/menus/StartGame.h"
#include "game/menus/StartGameEndless.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/record/StageInfo.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(SelectStage, GameState) {
    f.Add("ButtonBack", &SelectStage::ButtonBack)
        .Add("ButtonContinue", &SelectStage::ButtonContinue)
        .Add("ButtonEndless", &SelectStage::ButtonEndless)
        .Add("ButtonTrainer", &SelectStage::ButtonTrainer)
        .Add("ImageFocus", &SelectStage::ImageFocus)
        .Add("ScrollRect", &SelectStage::ScrollRect)
        .Add("MapContent", &SelectStage::MapContent)
        .Add("MissionPointTemplate", &SelectStage::MissionPointTemplate)
        .Add("SpriteRouteDot", &SelectStage::SpriteRouteDot)
        .Add("RewardBoxTemplate", &SelectStage::RewardBoxTemplate)
        .Add("StarChest", &SelectStage::StarChest)
        .Add("TextStarChest", &SelectStage::TextStarChest)
        .Add("StarChestPanel", &SelectStage::StarChestPanel)
        .Add("EndlessPanel", &SelectStage::EndlessPanel)
        .Add("EndlessEnable", &SelectStage::EndlessEnable)
        .Add("EndlessDisable", &SelectStage::EndlessDisable)
        .Add("TextStar", &SelectStage::TextStar)
        .Add("BoxsReward", &SelectStage::BoxsReward);
}

namespace {
const StageInfo* StageAt(int id) {
    const DataGame& record = DataManager::Instance().Record();
    return id >= 0 && static_cast<size_t>(id) < record.ListStages.size() ? &record.ListStages[static_cast<size_t>(id)]
                                                                         : nullptr;
}
// The tenth stage of box j has its first mission (NORMAL, completed) done.
bool BoxEarned(int box) {
    const DataGame& record = DataManager::Instance().Record();
    const int stage = 10 * box + 9;
    const StageInfo* info = StageAt(stage);
    return stage < record.MaxStage && info && !info->MissionsStatus.empty() && info->MissionsStatus[0].IsComplete;
}
}  // namespace

engine::Vector2 SelectStage::RoutePosition(int id) {
    // A gentle S along the route, wider every few stages so it reads as a path, not a column.
    const float swing = 135.0f * std::sin(static_cast<float>(id) * 0.85f);
    return {ROUTE_CENTRE_X + swing, ROUTE_MARGIN + POINT_STEP * static_cast<float>(id)};
}

void SelectStage::Start() {
    GameState::Start();
    WireOnce();
}

void SelectStage::BuildRoute() {
    if (!_missionPoints.empty()) return;
    std::vector<MissionPoint*> found;
    gameObject()->GetComponentsInChildren<MissionPoint>(found, true);
    engine::RectTransform* content = MapContent.get();
    const int stages = DataManager::Instance().Record().MaxStage;
    if (found.empty() && content && MissionPointTemplate) {
        // The route first, so the points draw over it: three dots between each two stages.
        for (int id = 0; SpriteRouteDot && id + 1 < stages; ++id) {
            const engine::Vector2 a = RoutePosition(id), b = RoutePosition(id + 1);
            for (float t : {0.3f, 0.5f, 0.7f}) {
                engine::GameObject* dot = engine::GameObject::Create("Route", content);
                auto* rt = dot->AddComponent<engine::RectTransform>();
                rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
                rt->sizeDelta = {26.0f, 26.0f};
                rt->anchoredPosition = a + (b - a) * t;
                auto* image = dot->AddComponent<engine::Image>();
                image->sprite = SpriteRouteDot;
                image->raycastTarget = false;
            }
        }
        for (int id = 0; id < stages; ++id) {
            engine::GameObject* go = engine::Instantiate(MissionPointTemplate.get(), content);
            go->name = "Point" + std::to_string(id + 1);
            auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
            if (rt) rt->SetAnchoredPosition(RoutePosition(id));
            if (MissionPoint* point = go->GetComponent<MissionPoint>()) {
                point->Id = id;
                found.push_back(point);
            }
        }
        if (RewardBoxTemplate && BoxsReward.empty()) {
            for (int box = 0; 10 * box + 9 < stages; ++box) {
                engine::GameObject* go = engine::Instantiate(RewardBoxTemplate.get(), content);
                go->name = "RewardBox" + std::to_string(box + 1);
                const engine::Vector2 at = RoutePosition(10 * box + 9);
                // Beside its tenth stage, on the side away from the route's swing.
                if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform()))
                    rt->SetAnchoredPosition({at.x > 0 ? at.x - 190.0f : at.x + 190.0f, at.y + 40.0f});
                if (auto* button = go->GetComponent<engine::Button>()) BoxsReward.emplace_back(button);
            }
        }
        content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                           RoutePosition(stages - 1).y + ROUTE_MARGIN + POINT_STEP);
        if (ImageFocus) ImageFocus->SetAsLastSibling();
    }
    for (MissionPoint* point : found) _missionPoints.emplace_back(point);
}

void SelectStage::WireOnce() {
    if (_wired) return;
    _wired = true;
    BuildRoute();
    engine::Ref<SelectStage> self = this;
    auto wire = [&self](engine::Button* button, void (SelectStage::*press)()) {
        if (button)
            button->onClick.AddListener([self, press] {
                if (SelectStage* page = self.get()) (page->*press)();
            });
    };
    wire(ButtonBack.get(), &SelectStage::PressBack);
    wire(ButtonContinue.get(), &SelectStage::PressContinue);
    wire(ButtonEndless.get(), &SelectStage::PressEndless);
    wire(StarChest.get(), &SelectStage::PressStarChest);
    wire(ButtonTrainer.get(), &SelectStage::PressTrainer);
    for (const engine::Ref<MissionPoint>& ref : _missionPoints) {
        MissionPoint* point = ref.get();
        if (!point || !point->Button) continue;
        const int id = point->Id;
        point->Button->onClick.AddListener([self, id] {
            if (SelectStage* page = self.get()) page->PressPoint(id);
        });
    }
    for (size_t j = 0; j < BoxsReward.size(); ++j) {
        if (engine::Button* box = BoxsReward[j].get())
            box->onClick.AddListener([self, j] {
                if (SelectStage* page = self.get()) page->PressRewardBox(static_cast<int>(j));
            });
    }
    _idFocus = DataManager::Instance().Record().CurrentStage;
}

void SelectStage::RefreshBoxes() {
    const DataGame& record = DataManager::Instance().Record();
    for (size_t j = 0; j < BoxsReward.size(); ++j) {
        engine::Button* box = BoxsReward[j].get();
        if (!box) continue;
        engine::Transform* t = box->transform();
        engine::Tweens::Kill(t);
        t->SetLocalRotation(engine::Quaternion::identity);
        t->SetLocalScale({1, 1, 1});
        const bool received = j < record.ReceiveLevelReward.size() && record.ReceiveLevelReward[j];
        box->gameObject()->SetActive(!received);
        if (received || !BoxEarned(static_cast<int>(j))) continue;
        // Earned and waiting: it wiggles until taken (fades, with less motion).
        if (MenuMotion::PulseInstead(*t, 0.3f)) continue;
        t->SetLocalEulerAngles({0, 0, -10});
        engine::DOLocalRotate(t, {0, 0, 10}, 0.3f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
        engine::DOScale(t, 0.9f, 0.3f).SetDelay(0.15f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
    }
}

void SelectStage::Open() {
    GameState::Open();
    WireOnce();
    game::MainController* main = GameState::MainController();
    if (main) main->CheckStageAvailable();
    RefreshBoxes();
    if (main) main->ShowTabMenu(false);
    for (const engine::Ref<MissionPoint>& point : _missionPoints)
        if (point) point->SetInfo(StageAt(point->Id));
    DataManager& data = DataManager::Instance();
    const int current = data.Record().CurrentStage;
    SetMapFocus(current, false);
    SetMapTo(GetMissionPoint(current));
    if (TextStarChest)
        TextStarChest->SetText(std::to_string(data.Record().StarColect) + "/" +
                               std::to_string(data.StarChestRequire()));
    if (TextStar) TextStar->SetText(std::to_string(data.CountStars()));
    const StageInfo* gate = StageAt(ENDLESS_REQUIRE);
    const bool endless = gate && gate->IsOpen;
    if (EndlessEnable) EndlessEnable->SetActive(endless);
    if (EndlessDisable) EndlessDisable->SetActive(!endless);
    // The side panels slide in from the right.
    auto slide = [](engine::RectTransform* panel, float delay) {
        if (!panel) return;
        const float width = panel->rect().width;
        panel->SetAnchoredPosition({width, panel->anchoredPosition.y});
        engine::DOAnchorPosX(panel, 0.0f, 0.3f).SetDelay(delay).SetTarget(panel);
    };
    slide(StarChestPanel.get(), 0.1f);
    slide(EndlessPanel.get(), 0.3f);
}

MissionPoint* SelectStage::GetMissionPoint(int id) const {
    for (const engine::Ref<MissionPoint>& point : _missionPoints)
        if (point && point->Id == id) return point.get();
    return nullptr;
}

void SelectStage::SetMapFocus(int id, bool isFly) {
    _idFocus = id;
    for (const engine::Ref<MissionPoint>& point : _missionPoints)
        if (point && point->Id != id) point->SetFocus(false);
    MissionPoint* point = GetMissionPoint(id);
    if (!point) return;
    // Anchored positions: the points and the marker share the map content's bottom-centre anchor.
    auto* pointRect = dynamic_cast<engine::RectTransform*>(point->transform());
    auto* place = point->ShipTranform ? dynamic_cast<engine::RectTransform*>(point->ShipTranform.get()) : nullptr;
    const engine::Vector2 at = (pointRect ? pointRect->anchoredPosition : engine::Vector2{}) +
                               (place ? place->anchoredPosition : engine::Vector2{});
    if (!isFly) {
        if (ImageFocus) ImageFocus->SetAnchoredPosition(at);
        point->SetFocus(true);
        DataManager::Instance().Record().CurrentStage = id;
        return;
    }
    if (point->IsLock) return;
    if (ImageFocus) engine::DOAnchorPos(ImageFocus.get(), at, 0.3f).SetTarget(ImageFocus.get());
    point->SetFocus(true);
    DataManager::Instance().Record().CurrentStage = id;
}

void SelectStage::SetMapTo(const MissionPoint* missionPoint) {
    engine::RectTransform* content = MapContent.get();
    if (!missionPoint || !content) return;
    const engine::RectTransform* view = ScrollRect && ScrollRect->viewport
                                            ? ScrollRect->viewport.get()
                                            : dynamic_cast<engine::RectTransform*>(content->parent());
    const float half = view ? view->rect().height * 0.5f : 640.0f;
    const auto* pointRect = dynamic_cast<const engine::RectTransform*>(missionPoint->transform());
    const float y = pointRect ? pointRect->anchoredPosition.y : 0.0f;
    const engine::Vector2 target{content->anchoredPosition.x, -y + half};
    if (ScrollRect) {
        ScrollRect->SetContentAnchoredPosition(target);
    } else {
        content->SetAnchoredPosition(target);
    }
}

void SelectStage::PressPoint(int id) {
    MissionPoint* point = GetMissionPoint(id);
    if (!point) return;
    if (!point->IsLock) {
        SetMapFocus(id, true);
        Close();
        if (game::MainController* main = GameState::MainController(); main && main->StartGame_)
            main->StartGame_->Open();
        return;
    }
    const int require = StageInfo::StarRequireOf(id);
    if (require <= 0) {
        ShowToast(TextData::UNLOCK_ORDER);
    } else {
        ShowToast(FormatUtil::Format(TextData::STAR_REQUIRE, require));
    }
}

void SelectStage::PressRewardBox(int box) {
    DataGame& record = DataManager::Instance().Record();
    if (!BoxEarned(box)) {
        ShowToast(FormatUtil::Format(TextData::REWARD_REQUIRE, 10 * box + 10));
        return;
    }
    if (static_cast<size_t>(box) >= record.ReceiveLevelReward.size() ||
        record.ReceiveLevelReward[static_cast<size_t>(box)])
        return;
    if (engine::Button* button = BoxsReward[static_cast<size_t>(box)].get()) button->gameObject()->SetActive(false);
    record.ReceiveLevelReward[static_cast<size_t>(box)] = true;
    Profile& profile = record.PlayerProfile;
    if (box > 3) {
        profile.NumKey += REWARD_KEYS;
        ShowBoxOpening(2, FormatUtil::Format(TextData::REWARD_KEYS_RECEIVED, REWARD_KEYS));
    } else {
        profile.NumSuperBox += 1;
        ShowBoxOpening(1, std::string(TextData::REWARD_SUPER_BOX_RECEIVED));
    }
}

void SelectStage::ShowBoxOpening(int kind, const std::string& said) {
    // The reward is in the record: save it with its claimed mark as one step before any
    // dialog shows it. The opening dialog then offers the box, ready to open.
    Preference::Instance().SaveData();
    game::DialogManager* dialogs = GameController::DialogManager.get();
    game::DialogOpenBox* opening = dialogs ? dialogs->DialogOpenBox() : nullptr;
    if (!opening) {
        ShowToast(said);
        return;
    }
    opening->Show(kind);
}

void SelectStage::PressBack() {
    if (game::MainController* main = GameState::MainController()) {
        main->ShowTabMenu(true);
        main->RefreshHome();
    }
    Close();
}

void SelectStage::PressTrainer() {
    game::MainController* main = GameState::MainController();
    if (!main || !main->BossTrainer_) {
        engine::Log::Error("SelectStage: the Main screen has no boss trainer page");
        return;
    }
    Close();
    main->BossTrainer_->Open();
}

void SelectStage::PressContinue() {
    Close();
    if (game::MainController* main = GameState::MainController(); main && main->StartGame_) main->StartGame_->Open();
}

void SelectStage::PressEndless() {
    const StageInfo* gate = StageAt(ENDLESS_REQUIRE);
    if (!gate || !gate->IsOpen) {
        ShowToast(FormatUtil::Format(TextData::STAGE_REQUIRE, ENDLESS_REQUIRE + 1));
        return;
    }
    Close();
    if (game::MainController* main = GameState::MainController(); main && main->StartGameEndless_)
        main->StartGameEndless_->Open();
}

void SelectStage::PressStarChest() {
    DataManager& data = DataManager::Instance();
    if (data.Record().StarColect < data.StarChestRequire()) {
        ShowToast(FormatUtil::Format(TextData::STAR_CHEST_REQUIRE, data.StarChestRequire()));
        return;
    }
    // The chest empties when its prizes are claimed (one saved step), not here: leaving
    // the dialog early or a crash keeps the chest full for the next press.
    game::DialogManager* dialogs = GameController::DialogManager.get();
    game::DialogOpenChest* chest = dialogs ? dialogs->DialogOpenChest() : nullptr;
    if (!chest) {
        ShowToast(FormatUtil::Format(TextData::STAR_CHEST_PROGRESS, data.Record().StarColect, data.StarChestRequire()));
        return;
    }
    Close();
    chest->Show();
}

}  // namespace game
