#include "game/app/GameController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "game/app/AudioController.h"
#include "game/app/ComfortLooks.h"
#include "game/app/GameSettings.h"
#include "game/app/ScreenManager.h"
#include "game/app/TemplateController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordTime.h"
#include "game/rules/DataManager.h"
#include "game/services/APIHelper.h"
#include "game/services/FacebookHelper.h"
#include "game/services/PlayServiceController.h"

namespace game {

QV_COMPONENT(GameController, BaseController) {}

game::GameController* GameController::Instance() { return FindCached(s_root); }

void GameController::Awake() {
    if (s_root.IsAlive() && s_root.get() != this) {
        engine::Log::Warning("GameController: a second application root was created; it removes itself");
        engine::Destroy(gameObject());
        return;
    }
    s_root = this;
    engine::Time::targetFrameRate = 60;
    RegisterServices();
    // The art as the player's display options want it drawn (palette, flashes).
    ComfortLooks::ApplyCurrent();
}

void GameController::RegisterServices() {
    // Inactive children count: a service may be authored switched off.
    DialogManager = GetComponentInChildren<game::DialogManager>(true);
    ScreenManager = GetComponentInChildren<game::ScreenManager>(true);
    AudioController = GetComponentInChildren<game::AudioController>(true);
    TemplateController = GetComponentInChildren<game::TemplateController>(true);
    APIHelper = GetComponent<game::APIHelper>();
    FacebookHelper = GetComponent<game::FacebookHelper>();
    PlayServiceController = GetComponentInChildren<game::PlayServiceController>(true);
    const struct {
        const char* name;
        bool found;
    } services[] = {{"DialogManager", DialogManager.get() != nullptr},
                    {"ScreenManager", ScreenManager.get() != nullptr},
                    {"AudioController", AudioController.get() != nullptr},
                    {"TemplateController", TemplateController.get() != nullptr}};
    for (const auto& s : services)
        if (!s.found) engine::Log::Error(std::string("GameController: no ") + s.name + " among the root's children");

    // The power ratings read the ship templates of the registry.
    DataManager::Instance().SetShipTemplates([](PartType type, int id) -> const engine::GameObject* {
        game::TemplateController* templates = GameController::TemplateController.get();
        return templates ? templates->ShipTemplate(type, id) : nullptr;
    });
}

void GameController::Start() {
    BaseController::Start();
    engine::Device::SetNeverSleep(true);
    engine::DontDestroyOnLoad(gameObject());
}

void GameController::StampAndSave(bool stamp) {
    if (stamp) DataManager::Instance().Record().LastOnlineTime = RecordTime::NowLocalTicks();
    Preference::Instance().SaveData();
}

void GameController::OnApplicationPause(bool paused) { StampAndSave(paused); }

void GameController::OnApplicationQuit() { StampAndSave(true); }

void GameController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::Back)) PressBack();
    // The player's controls just went away: the match must not play on without them.
    if (engine::Input::gamepadLost()) PauseMatch();
}

void GameController::PressBack() {
    if (game::DialogManager* dialogs = DialogManager.get(); dialogs && dialogs->PressBack()) return;
    // On the Main screen: the open page's way back, as its own back button.
    if (game::MainController* main = ScreenManager ? ScreenManager->MainController.get() : nullptr;
        main && main->PressBack())
        return;
    PauseMatch();
}

bool GameController::PauseMatch() {
    game::PlayController* play = MatchQueries::Play();
    if (!MatchQueries::IsPlaying(play) || play->IsTutorial() || !MatchQueries::Results()) return false;
    play->Pause();
    return true;
}

bool GameController::Purchase(bool byGold, int price) {
    if (price < 0) {
        engine::Log::Error("GameController.Purchase: refused a negative price (" + std::to_string(price) + ")");
        return false;
    }
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    int32_t& purse = byGold ? profile.Coin : profile.Gem;
    if (purse >= price) {
        purse -= price;
        return true;
    }
    const std::string_view message = byGold ? NOT_ENOUGHT_COIN : NOT_ENOUGHT_GEM;
    game::DialogNoti* notice = DialogManager ? DialogManager->DialogNoti() : nullptr;
    if (notice) {
        notice->Show(message, TITLE_OPPS, engine::Color::red);
    } else {
        engine::Log::Warning(std::string("GameController.Purchase: ") + std::string(message) + " (no notice dialog)");
    }
    return false;
}

// The reference points into the current settings, so its text changes if they are loaded again.
const std::string& GameController::LinkGame() { return GameSettings::Current().LinkGame; }

const std::string& GameController::LinkStore() { return GameSettings::Current().LinkStore; }

}  // namespace game
