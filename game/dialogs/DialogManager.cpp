#include "game/dialogs/DialogManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/dialogs/DialogAboutUs.h"
#include "game/dialogs/DialogBox.h"
#include "game/dialogs/DialogBuyBooster.h"
#include "game/dialogs/DialogBuyEnergy.h"
#include "game/dialogs/DialogConfirmPurchase.h"
#include "game/dialogs/DialogDailyBonus.h"
#include "game/dialogs/DialogDrone.h"
#include "game/dialogs/DialogDropRate.h"
#include "game/dialogs/DialogEvolution.h"
#include "game/dialogs/DialogGameOver.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogNewDevice.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogOpenBox.h"
#include "game/dialogs/DialogOpenChest.h"
#include "game/dialogs/DialogPause.h"
#include "game/dialogs/DialogPlayerSaid.h"
#include "game/dialogs/DialogRank.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/dialogs/DialogReplacePlane.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/DialogSetting.h"
#include "game/dialogs/DialogSupplyDrop.h"
#include "game/dialogs/DialogVictory.h"
#include "game/dialogs/DialogVip.h"
#include "game/dialogs/Popup.h"
#include "game/dialogs/Toast.h"
#include "game/dialogs/TutorialController.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(DialogManager, BaseController) {
    f.Add("ParentDialog", &DialogManager::ParentDialog)
        .Add("CoinSprite", &DialogManager::CoinSprite)
        .Add("GemSprite", &DialogManager::GemSprite)
        .Add("EnergySprite", &DialogManager::EnergySprite);
}

void DialogManager::Awake() {
    if (!ParentDialog) ParentDialog = dynamic_cast<engine::RectTransform*>(transform());
}

// -- Accessors ------------------------------------------------------------------------
// One line each. A dialog not built yet becomes available by replacing its NotYet
// with Dialog<...>("templates/dialogs/<its template>") and including its header.

game::DialogLoad* DialogManager::DialogLoad() { return Dialog<game::DialogLoad>("templates/dialogs/dialog_load"); }
game::DialogNoti* DialogManager::DialogNoti() { return Dialog<game::DialogNoti>("templates/dialogs/dialog_noti"); }
game::Toast* DialogManager::Toast() { return Dialog<game::Toast>("templates/dialogs/toast"); }
game::DialogVictory* DialogManager::DialogVictory() {
    return Dialog<game::DialogVictory>("templates/dialogs/dialog_victory");
}
game::DialogGameOver* DialogManager::DialogGameOver() {
    return Dialog<game::DialogGameOver>("templates/dialogs/dialog_game_over");
}
game::DialogSecondChance* DialogManager::DialogSecondChance() {
    return Dialog<game::DialogSecondChance>("templates/dialogs/dialog_second_chance");
}
game::DialogPause* DialogManager::DialogPause() { return Dialog<game::DialogPause>("templates/dialogs/dialog_pause"); }
game::DialogPlayerSaid* DialogManager::DialogPlayerSaid() {
    return Dialog<game::DialogPlayerSaid>("templates/dialogs/dialog_player_said");
}
game::TutorialController* DialogManager::TutorialController() {
    return Dialog<game::TutorialController>("templates/dialogs/tutorial_controller");
}
game::DialogReplacePlane* DialogManager::DialogReplacePlane() {
    return Dialog<game::DialogReplacePlane>("templates/dialogs/dialog_replace_plane");
}
game::DialogEvolution* DialogManager::DialogEvolution() {
    return Dialog<game::DialogEvolution>("templates/dialogs/dialog_evolution");
}
game::DialogNewDevice* DialogManager::DialogNewDevice() {
    return Dialog<game::DialogNewDevice>("templates/dialogs/dialog_new_device");
}
game::DialogOpenChest* DialogManager::DialogOpenChest() {
    return Dialog<game::DialogOpenChest>("templates/dialogs/dialog_open_chest");
}
game::DialogBox* DialogManager::DialogBox() { return Dialog<game::DialogBox>("templates/dialogs/dialog_box"); }
game::DialogOpenBox* DialogManager::DialogOpenBox() {
    return Dialog<game::DialogOpenBox>("templates/dialogs/dialog_open_box");
}
game::DialogDailyBonus* DialogManager::DialogDailyBonus() {
    return Dialog<game::DialogDailyBonus>("templates/dialogs/dialog_daily_bonus");
}
game::DialogVip* DialogManager::DialogVip() { return Dialog<game::DialogVip>("templates/dialogs/dialog_vip"); }
game::DialogBuyBooster* DialogManager::DialogBuyBooster() {
    return Dialog<game::DialogBuyBooster>("templates/dialogs/dialog_buy_booster");
}
game::DialogBuyEnergy* DialogManager::DialogBuyEnergy() {
    return Dialog<game::DialogBuyEnergy>("templates/dialogs/dialog_buy_energy");
}
game::DialogConfirmPurchase* DialogManager::DialogConfirmPurchase() {
    return Dialog<game::DialogConfirmPurchase>("templates/dialogs/dialog_confirm_purchase");
}
game::DialogDrone* DialogManager::DialogDrone() { return Dialog<game::DialogDrone>("templates/dialogs/dialog_drone"); }
game::DialogSetting* DialogManager::DialogSetting() {
    return Dialog<game::DialogSetting>("templates/dialogs/dialog_setting");
}
game::DialogAboutUs* DialogManager::DialogAboutUs() {
    return Dialog<game::DialogAboutUs>("templates/dialogs/dialog_about_us");
}
game::DialogRateUs* DialogManager::DialogRateUs() {
    return Dialog<game::DialogRateUs>("templates/dialogs/dialog_rate_us");
}
game::DialogDropRate* DialogManager::DialogDropRate() {
    return Dialog<game::DialogDropRate>("templates/dialogs/dialog_drop_rate");
}
game::DialogRank* DialogManager::DialogRank() { return Dialog<game::DialogRank>("templates/dialogs/dialog_rank"); }
game::DialogSupplyDrop* DialogManager::DialogSupplyDrop() {
    return Dialog<game::DialogSupplyDrop>("templates/dialogs/dialog_supply_drop");
}

template <class T>
T* DialogManager::Dialog(const char* templatePath) {
    auto it = std::find_if(_cache.begin(), _cache.end(), [&](const Cached& c) { return c.path == templatePath; });
    if (it != _cache.end() && it->dialog.IsAlive()) return dynamic_cast<T*>(it->dialog.get());
    Popup* created = createDialog(std::string(templatePath));
    if (it != _cache.end()) {
        it->dialog = created;
    } else {
        _cache.push_back(Cached{templatePath, created});
    }
    T* typed = dynamic_cast<T*>(created);
    if (created && !typed)
        engine::Log::Error(std::string(templatePath) + ": the dialog's root carries a Popup of another kind");
    return typed;
}

template <class T>
T* DialogManager::NotYet(const char* name) {
    engine::Log::Warning(std::string("DialogManager: the dialog ") + name + " does not exist yet");
    return nullptr;
}

// -- Creation and hiding --------------------------------------------------------------

engine::Transform* DialogManager::Parent() {
    if (engine::RectTransform* parent = ParentDialog.get()) return parent;
    return transform();
}

Popup* DialogManager::createDialog(const std::string& templatePath) {
    engine::Resources* resources = engine::Resources::Current();
    const engine::GameObject* prefab = resources ? resources->LoadTemplate(templatePath) : nullptr;
    if (!prefab) {
        engine::Log::Error("DialogManager: no dialog created from " + templatePath + " (it did not load)");
        return nullptr;
    }
    return createDialog(prefab);
}

Popup* DialogManager::createDialog(const engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    engine::GameObject* instance = engine::Instantiate(prefab);
    if (!instance) return nullptr;
    instance->SetActive(false);
    instance->transform()->SetParent(Parent(), false);
    auto* popup = instance->GetComponent<Popup>();
    if (!popup) {
        engine::Log::Error("DialogManager: template '" + prefab->name + "' has no Popup on its root; not a dialog");
        engine::Destroy(instance);
        return nullptr;
    }
    std::erase_if(ListDialogs, [](const engine::Ref<Popup>& d) { return !d.IsAlive(); });
    ListDialogs.push_back(popup);
    return popup;
}

void DialogManager::HideAllDialog() {
    for (size_t i = 0; i < ListDialogs.size(); ++i) {
        Popup* dialog = ListDialogs[i].get();
        if (dialog && !dialog->IsDestroying() && dialog->gameObject()->activeSelf()) dialog->Hide();
    }
}

Popup* DialogManager::TopDialog() const {
    Popup* top = nullptr;
    for (const engine::Ref<Popup>& ref : ListDialogs) {
        Popup* dialog = ref.get();
        if (!dialog || !dialog->IsOpen() || !dialog->IsModal()) continue;
        // Show brings a dialog to the front: the last among its siblings is on top.
        if (!top || dialog->transform()->GetSiblingIndex() > top->transform()->GetSiblingIndex()) top = dialog;
    }
    return top;
}

bool DialogManager::PressBack() {
    Popup* top = TopDialog();
    if (!top) return false;
    if (engine::Button* back = top->BackButton()) back->Press();
    return true;
}

// -- Fly effects ----------------------------------------------------------------------

namespace {
// The spread of the burst before the flight, canvas units: x in [-150, 150), y in [-50, 150).
constexpr int BURST_X_MIN = -150, BURST_X_MAX = 150;
constexpr int BURST_Y_MIN = -50, BURST_Y_MAX = 150;
// Icons per currency effect: [10, 20).
constexpr int ICONS_MIN = 10, ICONS_MAX = 20;

void DestroyWhenDone(engine::Sequence sequence, engine::GameObject* icon) {
    engine::Ref<engine::GameObject> ref(icon);
    sequence.OnComplete([ref] { engine::Destroy(ref.get()); });
}
}  // namespace

void DialogManager::SetCounters(engine::Transform* coin, engine::Transform* gem, engine::Transform* energy) {
    _coinCounter = coin;
    _gemCounter = gem;
    _energyCounter = energy;
}

engine::Vector3 DialogManager::Target(const engine::Ref<engine::Transform>& counter) {
    if (const engine::Transform* t = counter.get(); t && !t->IsDestroying()) return t->position();
    return {0, 0, 0};
}

const engine::Sprite* DialogManager::Icon(const engine::Sprite* authored, const char* fallback) {
    return authored ? authored : engine::Resources::Load<engine::Sprite>(fallback);
}

void DialogManager::StartCoinEffect(engine::Vector3 position) {
    const int num = engine::Random::Range(ICONS_MIN, ICONS_MAX);
    StartMoneyEffect(position, Icon(CoinSprite, "art/ui/icon_coin"), Target(_coinCounter), num);
}

void DialogManager::StartGemEffect(engine::Vector3 position) {
    const int num = engine::Random::Range(ICONS_MIN, ICONS_MAX);
    StartMoneyEffect(position, Icon(GemSprite, "art/ui/icon_gem"), Target(_gemCounter), num);
}

void DialogManager::StartEnergyEffect(engine::Vector3 position) {
    const int num = engine::Random::Range(ICONS_MIN, ICONS_MAX);
    StartMoneyEffect(position, Icon(EnergySprite, "art/ui/icon_energy"), Target(_energyCounter), num);
}

void DialogManager::StartMoneyEffect(engine::Vector3 position, const engine::Sprite* sprite,
                                     engine::Vector3 endPosition, int num) {
    AudioController::PlaySound(AUDIO::COIN_CLAIM);
    for (int i = 0; i < num; ++i) {
        engine::Image* icon = CreateImage(sprite, Parent());
        icon->raycastTarget = false;  // flying icons never swallow a tap
        engine::RectTransform* rt = icon->rectTransform();
        rt->SetPosition(position);
        const float k = engine::Random::Range(1.0f, 1.5f);
        const int dx = engine::Random::Range(BURST_X_MIN, BURST_X_MAX);
        const int dy = engine::Random::Range(BURST_Y_MIN, BURST_Y_MAX);
        const engine::Vector2 burst =
            rt->anchoredPosition + engine::Vector2{static_cast<float>(dx), static_cast<float>(dy)};
        if (MenuMotion::Reduced(*rt)) {
            // One short straight flight to the counter, no burst.
            DestroyWhenDone(
                engine::Sequence::Create().Append(
                    engine::DOMove(rt, endPosition, MenuMotion::SHORT_FLIGHT * k).SetEase(engine::Ease::OutQuad)),
                icon->gameObject());
            continue;
        }
        engine::Sequence flight = engine::Sequence::Create()
                                      .Append(engine::DOAnchorPos(rt, burst, 0.25f * k))
                                      .Append(engine::DOMove(rt, endPosition, 0.75f * k).SetEase(engine::Ease::InQuad));
        DestroyWhenDone(flight, icon->gameObject());
    }
}

void DialogManager::StartItemEffect(const engine::Sprite* sprite, engine::Vector3 position,
                                    engine::Vector3 endPosition) {
    engine::Image* icon = CreateImage(sprite, Parent());
    icon->raycastTarget = false;
    engine::RectTransform* rt = icon->rectTransform();
    rt->SetPosition(position);
    const float t = engine::Random::Range(0.6f, 1.0f);
    const float wait = engine::Random::Range(0.2f, 0.3f);
    if (MenuMotion::Reduced(*rt)) {
        // One short straight flight and a fade, no spin.
        DestroyWhenDone(
            engine::Sequence::Create()
                .Append(engine::DOMove(rt, endPosition, MenuMotion::SHORT_FLIGHT).SetEase(engine::Ease::OutQuad))
                .Append(engine::DOFade(icon, 0.0f, MenuMotion::SHORT_FLIGHT)),
            icon->gameObject());
        return;
    }
    // The spin starts with the flight and lasts through the final shrink.
    engine::Sequence flight =
        engine::Sequence::Create()
            .AppendInterval(wait)
            .Append(engine::DOMove(rt, endPosition, t).SetEase(engine::Ease::InQuad))
            .Append(engine::DOScale(rt, 0.0f, 0.25f))
            .Insert(wait, engine::DOLocalRotate(rt, {0, 0, 360}, t + 0.25f, engine::RotateMode::FastBeyond360)
                              .SetEase(engine::Ease::Linear));
    DestroyWhenDone(flight, icon->gameObject());
}

}  // namespace game
