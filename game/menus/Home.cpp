#include "game/menus/Home.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(Home, GameState) {
    f.Add("ButtonPlay", &Home::ButtonPlay)
        .Add("ButtonSelectMain", &Home::ButtonSelectMain)
        .Add("ButtonSelectSub", &Home::ButtonSelectSub)
        .Add("ButtonSelectPowerCore", &Home::ButtonSelectPowerCore)
        .Add("ShipAnimation", &Home::ShipAnimation)
        .Add("SubShipAnimation", &Home::SubShipAnimation)
        .Add("SubShipAnimation2", &Home::SubShipAnimation2)
        .Add("ImagePowercore", &Home::ImagePowercore)
        .Add("ImageAvatar", &Home::ImageAvatar)
        .Add("ButtonDailyBonus", &Home::ButtonDailyBonus)
        .Add("ButtonRank", &Home::ButtonRank)
        .Add("ButtonBox", &Home::ButtonBox)
        .Add("ButtonVip", &Home::ButtonVip)
        .Add("TextName", &Home::TextName)
        .Add("VipDot", &Home::VipDot)
        .Add("DecorAnimations", &Home::DecorAnimations)
        .Add("ImageRotateIcon", &Home::ImageRotateIcon)
        .Add("BoxDot", &Home::BoxDot)
        .Add("BoxEff", &Home::BoxEff)
        .Add("ButtonDrone", &Home::ButtonDrone);
}

namespace {
// Plays `name` when the skeleton has it; false otherwise.
bool PlayAnimation(engine::SkeletonGraphic* view, const char* name, bool loop) {
    if (!view || !view->skeletonData || !view->skeletonData->FindAnimation(name)) return false;
    BaseController::SetAnim(view, name, loop);
    return true;
}
}  // namespace

void Home::Start() {
    GameState::Start();
    Wire();
    InitInfo();
    InitDrone();
}

void Home::OnEnable() {
    // Routines stop while the panel is hidden (the stage pages hide the tab menu).
    StartCoroutine(DecorLoop());
    StartCoroutine(BoxLoop());
}

engine::Routine Home::DecorLoop() {
    // The decorative figures in turn: 0 and 3, then 1 and 4, then 2 and 5.
    for (;;) {
        co_await engine::WaitForSeconds(2.0f);
        for (size_t pair = 0; pair < 3; ++pair) {
            for (size_t i : {pair, pair + 3})
                if (i < DecorAnimations.size()) PlayAnimation(DecorAnimations[i].get(), "animation", false);
            if (pair < 2) co_await engine::WaitForSeconds(0.7f);
        }
    }
}

engine::Routine Home::BoxLoop() {
    // The box icon wiggles once a second.
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        if (engine::Transform* box = BoxEff.get()) {
            engine::DOLocalRotate(box, {0, 0, -10}, 0.1f);
            engine::DOLocalRotate(box, {0, 0, 10}, 0.2f).SetDelay(0.1f);
            engine::DOLocalRotate(box, {0, 0, 0}, 0.1f).SetDelay(0.3f);
            engine::DOScaleX(box, 1.05f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}

engine::Routine Home::ShipSequence() {
    co_await engine::WaitForSeconds(2.1f);
    PlayAnimation(ShipAnimation.get(), "idle", true);
}

void Home::Wire() {
    if (_wired) return;
    _wired = true;
    engine::Ref<Home> self = this;
    auto wire = [&self](engine::Button* button, std::function<void(Home&)> press) {
        if (button)
            button->onClick.AddListener([self, press] {
                if (Home* home = self.get()) press(*home);
            });
    };
    auto feature = [](HubFeature f) {
        return [f](Home&) {
            if (game::MainController* main = GameState::MainController()) main->OpenFeature(f);
        };
    };
    wire(ButtonPlay.get(), [](Home& h) { h.ShowMap(); });
    wire(ButtonRank.get(), feature(HubFeature::RANK));
    wire(ButtonBox.get(), [](Home&) {
        AnalyticsController::LogEvent(EVENT_CLICK_BOX);
        if (game::MainController* main = GameState::MainController()) main->OpenFeature(HubFeature::BOX);
    });
    wire(ButtonVip.get(), feature(HubFeature::VIP));
    wire(ButtonDailyBonus.get(), [](Home& h) {
        if (h.ButtonDailyBonus) h.ButtonDailyBonus->gameObject()->SetActive(false);
        if (game::MainController* main = GameState::MainController()) main->OpenFeature(HubFeature::DAILY_BONUS);
    });
    wire(ButtonDrone.get(), [](Home&) {
        if (DataManager::Instance().LastCompleteStage() > DRONE_STAGE) {
            if (game::MainController* main = GameState::MainController()) main->OpenFeature(HubFeature::DRONE);
        } else {
            ShowToast(TextData::REQUIRE_DRONE);
        }
    });
    auto part = [](int subTab) {
        return [subTab](Home&) {
            if (game::MainController* main = GameState::MainController())
                main->FocusTab(MainController::TAB_UPGRADE, subTab);
        };
    };
    wire(ButtonSelectMain.get(), part(0));
    wire(ButtonSelectSub.get(), part(1));
    wire(ButtonSelectPowerCore.get(), part(2));
}

void Home::Open() {
    GameState::Open();
    InitInfo();
    InitDrone();
    if (game::MainController* main = GameState::MainController()) main->ShowTabMenu(true);
}

void Home::ShowMap() {
    if (game::MainController* main = GameState::MainController()) main->GoHome(true);
}

void Home::InitInfo() {
    DataManager& data = DataManager::Instance();
    const DataGame& record = data.Record();
    const Profile& profile = record.PlayerProfile;
    const TemplateController* templates = GameController::TemplateController.get();
    const int ship = data.CurrentShip;
    if (ShipAnimation && templates) {
        SetSkeletonDataAsset(ShipAnimation.get(), TemplateController::At(templates->ShipsConstructAsset, ship));
        if (static_cast<size_t>(ship) < profile.ShipParts.size())
            SetSkeletionSkin(ShipAnimation.get(), profile.ShipParts[static_cast<size_t>(ship)].NameSkin());
        // Built up once, then idling.
        StopCoroutine(_shipSequence);
        if (PlayAnimation(ShipAnimation.get(), "construct", false)) {
            _shipSequence = StartCoroutine(ShipSequence());
        } else {
            PlayAnimation(ShipAnimation.get(), "idle", true);
        }
    }
    const int tiny = data.CurrentTinyShip;
    for (engine::SkeletonGraphic* sub : {SubShipAnimation.get(), SubShipAnimation2.get()}) {
        if (sub && static_cast<size_t>(tiny) < profile.TinyParts.size())
            SetSkeletionSkin(sub, profile.TinyParts[static_cast<size_t>(tiny)].NameSkin());
    }
    const int core = data.CurrentPowerCore;
    if (ImagePowercore && templates && static_cast<size_t>(core) < profile.PowerCoreParts.size())
        if (const engine::Sprite* sprite =
                templates->GetPowerCoreSprite(profile.PowerCoreParts[static_cast<size_t>(core)].Rank, core))
            ImagePowercore->sprite = sprite;
    if (ImageAvatar && templates)
        if (const engine::Sprite* avatar = TemplateController::At(templates->SpriteAvatar, ship))
            ImageAvatar->sprite = avatar;
    if (TextName && static_cast<size_t>(ship) < TextData::SHIP_NAME.size())
        TextName->SetText(TextData::SHIP_NAME[static_cast<size_t>(ship)]);
    if (ButtonDailyBonus) ButtonDailyBonus->gameObject()->SetActive(record.IsDailyBonus);
    CheckVipWarning();
    if (ImageRotateIcon)
        ImageRotateIcon->SetActive(record.TutorialInfo.FirstChangePart && !record.TutorialInfo.FirstUpgrade);
    CheckBoxWarning();
}

void Home::InitDrone() {
    if (!ButtonDrone) return;
    const bool locked = DataManager::Instance().LastCompleteStage() <= DRONE_STAGE;
    std::vector<engine::Image*> images;
    ButtonDrone->gameObject()->GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images)
        image->material = locked ? engine::SpriteMaterial::Greyscale : engine::SpriteMaterial::Default;
}

void Home::CheckBoxWarning() {
    const Profile& profile = DataManager::Instance().Record().PlayerProfile;
    if (BoxDot) BoxDot->SetActive(profile.NumKey >= BOX_KEYS || profile.NumNormalBox > 0 || profile.NumSuperBox > 0);
}

void Home::CheckVipWarning() {
    DataManager& data = DataManager::Instance();
    Profile& profile = data.Record().PlayerProfile;
    const TemplateController* templates = GameController::TemplateController.get();
    if (ButtonVip && templates)
        if (auto* image = ButtonVip->gameObject()->GetComponent<engine::Image>())
            if (const engine::Sprite* badge = TemplateController::At(templates->SpritesVip, profile.VipRank))
                image->sprite = badge;
    bool unclaimed = false;
    for (int level = 1; level <= profile.VipRank && static_cast<size_t>(level) < data.VipRewardCard.size(); ++level) {
        const int card = data.VipRewardCard[static_cast<size_t>(level)];
        if (card >= 0 && static_cast<size_t>(card) < profile.CardsInfo.size()) {
            auto& unlock = profile.CardsInfo[static_cast<size_t>(card)].IsUnlock;
            if (unlock.size() > 2) unlock[2] = true;
        }
        if (static_cast<size_t>(level) < profile.VipRewardReceiver.size() &&
            !profile.VipRewardReceiver[static_cast<size_t>(level)])
            unclaimed = true;
    }
    if (VipDot) VipDot->SetActive(unclaimed);
}

}  // namespace game
