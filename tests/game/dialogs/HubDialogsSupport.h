// Shared set-up of the tests of the hub's dialogs (daily bonus, VIP, settings, the
// minor dialogs, the energy refill and the video card): the dialog fixture with the
// template registry and the dialog manager registered as the game registers them, so
// the dialogs find their icons and their fly effects, and a screen under the dialogs.
#pragma once

#include "DialogTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AudioController.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"

namespace hub_test {

class HubDialogFixture : public dialog_test::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        game::PrepareBoot();  // layers the registry's templates name, the click of every button
        registry = engine::InstantiateTemplate<game::TemplateController>("templates/app/template_controller");
        ASSERT_NE(registry, nullptr);
        game::GameController::TemplateController = registry;
        game::GameController::DialogManager = dialogs;
        sound = engine::GameObject::Create("Audio")->AddComponent<game::AudioController>();
        game::GameController::AudioController = sound;
        game::AnalyticsController::Instance().Clear();
        game::AdsController::Instance().Reset();
    }
    void TearDown() override {
        game::GameController::TemplateController = nullptr;
        game::GameController::DialogManager = nullptr;
        game::GameController::AudioController = nullptr;
        game::AdsController::Instance().Reset();
        DialogFixture::TearDown();
    }
    /// The saved record the dialogs read and change.
    static game::DataGame& Record() { return game::DataManager::Instance().Record(); }
    static game::Profile& Profile() { return Record().PlayerProfile; }
    /// A space backdrop under the dialogs, as the Main screen gives them.
    static void Backdrop() {
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::Canvas>()->sortingOrder = 0;
        auto* rt = engine::GameObject::Create("Art", screen->transform())->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {};
        rt->gameObject()->AddComponent<engine::Image>()->sprite =
            engine::Resources::Load<engine::Sprite>("art/ui/space_backdrop");
    }

    /// True while the music sounds on the audio service.
    bool MusicPlays() const { return sound->Source()->isPlaying(); }

    game::TemplateController* registry = nullptr;
    game::AudioController* sound = nullptr;
};

}  // namespace hub_test
