// GameController: the application root. One object, created with the Load screen
// the first time it loads and kept across every later screen switch, whose children
// are the long-lived services. Its static fields are the service registry through
// which the whole game reaches them (GameController::DialogManager->Toast(), ...).
//
//   - when the root is created: target frame rate 60, and each service looked up
//     among the root's children (inactive ones too) and registered;
//   - when it first runs: the screen never sleeps, and the root survives screen loads;
//   - pause, resume and quit save the record (pause and quit stamp LastOnlineTime);
//   - every frame, Escape or a phone's Back does what a player expects (PressBack), and
//     a game controller unplugged during a match pauses it (PauseMatch).
//
// It also holds the one rule that spends coins or gems (Purchase) and the two store
// addresses (LinkGame, LinkStore), which are settings read at boot (GameSettings).
//
// What must stay true:
// - There is one root: a second one (a Load screen loaded again) destroys itself and
//   leaves the registry as it was.
// - The registry holds weak handles: a service that is gone reads null, never dangles.
// - Purchase never spends more than the player has and never saves; callers save.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class APIHelper;
class AudioController;
class DialogManager;
class FacebookHelper;
class PlayServiceController;
class ScreenManager;
class TemplateController;

class GameController : public BaseController {
public:
    /// Width of the reference canvas, in reference pixels.
    static constexpr float SCREEN_GRAPHIC_WIDTH = 720.0f;
    /// Height of the reference canvas, in reference pixels.
    static constexpr float SCREEN_GRAPHIC_HEIGHT = 1280.0f;

    // -- The service registry, filled when the root is created. -----------------------
    // The advertising, analytics, games-service, ranking and social services join it
    // with their own code (one lookup line each in GameController.cpp).
    /// Owner of every dialog.
    static inline engine::Ref<game::DialogManager> DialogManager;
    /// The screen switcher.
    static inline engine::Ref<game::ScreenManager> ScreenManager;
    /// Music, sounds and haptics.
    static inline engine::Ref<game::AudioController> AudioController;
    /// Shared templates and sprite sets.
    static inline engine::Ref<game::TemplateController> TemplateController;
    /// The ranking server's client (a component of the root itself).
    static inline engine::Ref<game::APIHelper> APIHelper;
    /// The sign-in and the rank tables (a component of the root itself).
    static inline engine::Ref<game::FacebookHelper> FacebookHelper;
    /// The level and endless leaderboards.
    static inline engine::Ref<game::PlayServiceController> PlayServiceController;

    /// The root, found among the live objects on first use and cached.
    static game::GameController* Instance();

    /// Spends `price` coins (`byGold`) or gems. With too few, shows the "OPPS!" notice
    /// and returns false. A negative price is refused (false, logged, no notice).
    static bool Purchase(bool byGold, int price);
    /// Address of the game's page in the platform's store (a setting).
    static const std::string& LinkGame();
    /// Address of the maker's page of applications in that store (a setting).
    static const std::string& LinkStore();

    /// Frame rate and service lookups (see the header comment).
    void Awake() override;
    /// Screen sleep off; the root survives screen loads.
    void Start() override;
    /// Pause stamps LastOnlineTime and saves; resume saves.
    void OnApplicationPause(bool paused) override;
    /// Stamps LastOnlineTime and saves.
    void OnApplicationQuit() override;
    /// Escape or Back pressed this frame: PressBack (once, when both are).
    void Update() override;

    /// What Escape and Back do. The open dialog in front answers first, as its own back
    /// button would (DialogManager::PressBack); with no dialog open, a match in play
    /// pauses as the HUD's pause button pauses it (not on the tutorial stage, which has
    /// none, nor without a pause dialog to come back from). Anywhere else nothing happens:
    /// the key never quits the game.
    static void PressBack();
    /// Pauses a match in play as the HUD's pause button would; false when there is none
    /// to pause (not playing, the tutorial stage, no pause dialog to come back from).
    static bool PauseMatch();

    /// Title of a refused purchase.
    static constexpr std::string_view TITLE_OPPS = "OPPS!";
    /// Message of a purchase refused for coins.
    static constexpr std::string_view NOT_ENOUGHT_COIN = "NOT ENOUGHT COIN.";
    /// Message of a purchase refused for gems.
    static constexpr std::string_view NOT_ENOUGHT_GEM = "NOT ENOUGHT GEM.";

private:
    /// Looks the services up among the children and registers them.
    void RegisterServices();
    static void StampAndSave(bool stamp);

    static inline engine::Ref<game::GameController> s_root;
};

}  // namespace game
