#include "game/match/PlayController.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/GameScene.h"
#include "game/app/Preference.h"
#include "game/app/ScreenManager.h"
#include "game/match/ItemObject.h"

namespace game {

QV_COMPONENT(PlayController, StageController) { f.Add("ButtonHome", &PlayController::ButtonHome); }

namespace {
engine::Ref<game::PlayController> g_cachedPlay;
}

game::PlayController* BaseController::PlayController() { return FindCached(g_cachedPlay); }

void PlayController::Start() {
    StageController::Start();
    if (engine::Button* home = ButtonHome.get()) {
        home->onClick.AddListener([] {
            if (game::ScreenManager* screens = GameController::ScreenManager.get())
                screens->OpenStage(GAME_SCENE::MAIN);
        });
    }
}

void PlayController::OnStageOpen() {
    StageController::OnStageOpen();
    if (game::AudioController* audio = GameController::AudioController.get()) audio->PlayLoop(AUDIO::BACKGROUND_PLAY);
    DataGame& record = Preference::Instance().DataGame;
    if (record.IsFirstTimeOpen) record.IsFirstTimeOpen = false;
}

}  // namespace game
