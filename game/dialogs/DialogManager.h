// DialogManager: the owner of every dialog and of the icons that fly to the currency
// counters. It sits below the application root (the root finds it among its
// children) and lives for the whole run, and so does every dialog it creates.
//
// Nobody else creates dialogs: callers ask the accessor for the dialog and call that
// dialog's own Show with the content to display,
//
//   dialogs->DialogNoti()->Show(TextData::..., "OPPS!", engine::Color::red);
//
// An accessor creates its dialog on first use from the dialog's object template
// (templates/dialogs/...), hidden, under ParentDialog, and returns the same instance
// afterwards; an instance that was destroyed is created afresh. Dialogs that are
// not built yet return null (logged); making one available is a one-line change of
// its accessor in DialogManager.cpp.
//
// Escape and a phone's Back come here first (PressBack): the open dialog in front of
// the others is answered by its own back button, if it has one (Popup::BackButton).
//
// What must stay true:
// - ListDialogs holds every live dialog once, in order of creation.
// - PressBack presses at most one button, and only that of the dialog in front; a
//   dialog in front without a back button that can be used now keeps the key.
// - Icons fly under ParentDialog, on scaled time, and each destroys itself when its
//   flight ends. With no Main screen counter registered they fly to the world origin.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace engine {
class GameObject;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace game {

class AudioController;
class Popup;
class DialogLoad;
class DialogNoti;
class Toast;
// Dialogs not built yet; their accessors return null until they exist.
class DialogVictory;
class DialogGameOver;
class DialogSecondChance;
class DialogPause;
class DialogPlayerSaid;
class TutorialController;
class DialogReplacePlane;
class DialogEvolution;
class DialogNewDevice;
class DialogOpenChest;
class DialogBox;
class DialogOpenBox;
class DialogDailyBonus;
class DialogVip;
class DialogBuyBooster;
class DialogBuyEnergy;
class DialogConfirmPurchase;
class DialogDrone;
class DialogSetting;
class DialogAboutUs;
class DialogRateUs;
class DialogDropRate;
class DialogRank;
class DialogSupplyDrop;

class DialogManager : public BaseController {
public:
    /// Every dialog created so far (and still alive), in order of creation.
    std::vector<engine::Ref<Popup>> ListDialogs;
    /// The rectangle every dialog and flying icon is placed under (default: this object's).
    engine::Ref<engine::RectTransform> ParentDialog;
    /// Icons of the coin, gem and energy fly effects (defaults: art/ui/icon_coin, _gem, _energy).
    const engine::Sprite* CoinSprite = nullptr;
    const engine::Sprite* GemSprite = nullptr;
    const engine::Sprite* EnergySprite = nullptr;

    /// Falls back to this object's rectangle when ParentDialog is not authored.
    void Awake() override;

    // -- Accessors: the one instance of each dialog, created on first use. ----------
    /// The loading overlay.
    game::DialogLoad* DialogLoad();
    /// The notice.
    game::DialogNoti* DialogNoti();
    /// The transient message.
    game::Toast* Toast();
    game::DialogVictory* DialogVictory();
    game::DialogGameOver* DialogGameOver();
    game::DialogSecondChance* DialogSecondChance();
    game::DialogPause* DialogPause();
    game::DialogPlayerSaid* DialogPlayerSaid();
    game::TutorialController* TutorialController();
    game::DialogReplacePlane* DialogReplacePlane();
    game::DialogEvolution* DialogEvolution();
    game::DialogNewDevice* DialogNewDevice();
    game::DialogOpenChest* DialogOpenChest();
    game::DialogBox* DialogBox();
    game::DialogOpenBox* DialogOpenBox();
    game::DialogDailyBonus* DialogDailyBonus();
    game::DialogVip* DialogVip();
    game::DialogBuyBooster* DialogBuyBooster();
    game::DialogBuyEnergy* DialogBuyEnergy();
    game::DialogConfirmPurchase* DialogConfirmPurchase();
    game::DialogDrone* DialogDrone();
    game::DialogSetting* DialogSetting();
    game::DialogAboutUs* DialogAboutUs();
    game::DialogRateUs* DialogRateUs();
    game::DialogDropRate* DialogDropRate();
    game::DialogRank* DialogRank();
    /// The desktop build's rewarded-video card (AdProvider.h).
    game::DialogSupplyDrop* DialogSupplyDrop();

    /// Instantiates the template at `templatePath` hidden under ParentDialog, registers
    /// its Popup in ListDialogs and returns it; null (logged) when it does not load or
    /// its root has no Popup (the instance is then destroyed).
    Popup* createDialog(const std::string& templatePath);
    /// The same for a template already at hand.
    Popup* createDialog(const engine::GameObject* prefab);
    /// Hides every dialog that is shown; hidden ones are left alone.
    void HideAllDialog();
    /// The open modal dialog in front of the others (the last shown), or null.
    Popup* TopDialog() const;
    /// Escape or Back: presses TopDialog's back button, if it has one that can be used
    /// now. True when a dialog was open (and so took the key, closed or not).
    bool PressBack();

    // -- Fly-to-counter effects (positions are world positions). -------------------
    /// ICONS_MIN to ICONS_MAX − 1 coin icons (DialogManager.cpp) from `position` to the coin counter.
    void StartCoinEffect(engine::Vector3 position);
    /// The same number of gem icons from `position` to the gem counter.
    void StartGemEffect(engine::Vector3 position);
    /// The same number of energy icons from `position` to the energy counter.
    void StartEnergyEffect(engine::Vector3 position);
    /// `num` icons of `sprite` burst out of `position`, then fly to `endPosition`.
    void StartMoneyEffect(engine::Vector3 position, const engine::Sprite* sprite, engine::Vector3 endPosition, int num);
    /// One icon of `sprite` spins from `position` to `endPosition` and shrinks away.
    void StartItemEffect(const engine::Sprite* sprite, engine::Vector3 position, engine::Vector3 endPosition);

    /// The Main screen's coin, gem and energy counters, registered when it opens; the
    /// effects fly to the world origin while they are not (they go with their screen).
    void SetCounters(engine::Transform* coin, engine::Transform* gem, engine::Transform* energy);

private:
    struct Cached {
        std::string path;
        engine::Ref<Popup> dialog;
    };
    template <class T>
    T* Dialog(const char* templatePath);
    template <class T>
    T* NotYet(const char* name);
    engine::Transform* Parent();
    const engine::Sprite* Icon(const engine::Sprite* authored, const char* fallback);
    static engine::Vector3 Target(const engine::Ref<engine::Transform>& counter);

    std::vector<Cached> _cache;
    engine::Ref<engine::Transform> _coinCounter, _gemCounter, _energyCounter;
};

}  // namespace game
