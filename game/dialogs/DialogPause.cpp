#include "game/dialogs/DialogPause.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/TextData.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogPause, Popup) {
    f.Add("TextLevel", &DialogPause::TextLevel)
        .Add("TextMode", &DialogPause::TextMode)
        .Add("ButtonResume", &DialogPause::ButtonResume)
        .Add("ButtonHome", &DialogPause::ButtonHome)
        .Add("TextGolds", &DialogPause::TextGolds)
        .Add("ButtonModeControl1", &DialogPause::ButtonModeControl1)
        .Add("ButtonModeControl2", &DialogPause::ButtonModeControl2)
        .Add("ImageFocusControl1", &DialogPause::ImageFocusControl1)
        .Add("ImageFocusControl2", &DialogPause::ImageFocusControl2);
}

void DialogPause::Start() {
    Popup::Start();
    engine::Ref<DialogPause> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, void (DialogPause::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (DialogPause* d = self.get()) (d->*action)();
            });
    };
    wire(ButtonResume, &DialogPause::PressResume);
    wire(ButtonHome, &DialogPause::PressHome);
    if (engine::Button* b = ButtonModeControl1.get())
        b->onClick.AddListener([self] {
            if (DialogPause* d = self.get()) d->SetModeControl(0);
        });
    if (engine::Button* b = ButtonModeControl2.get())
        b->onClick.AddListener([self] {
            if (DialogPause* d = self.get()) d->SetModeControl(1);
        });
}

engine::Button* DialogPause::BackButton() const { return ButtonResume.get(); }

void DialogPause::Show() {
    DataManager& data = DataManager::Instance();
    const DataGame& record = data.Record();
    SetModeControl(record.ModeControl);
    // A trainer practice pays no mission rewards, so its pause shows none.
    const std::string reward =
        Practice::TrainerRules()
            ? std::string("-")
            : std::to_string(DataManager::GetMissionReward(record.CurrentStage, data.CurrentModeGame));
    for (const engine::Ref<engine::Text>& gold : TextGolds)
        if (engine::Text* text = gold.get()) text->SetText(reward);
    if (engine::Text* text = TextLevel.get()) text->SetText(ResultsFlow::LevelText(record.CurrentStage));
    if (engine::Text* text = TextMode.get()) {
        text->SetText(TextData::At(TextData::MODE_GAME, data.CurrentModeGame));
        text->SetColor(ResultsFlow::ModeColor(data.CurrentModeGame));
    }
    Popup::Show();
}

void DialogPause::SetModeControl(int i) {
    DataManager::Instance().Record().ModeControl = i;
    if (engine::GameObject* focus = ImageFocusControl1.get()) focus->SetActive(i == 0);
    if (engine::GameObject* focus = ImageFocusControl2.get()) focus->SetActive(i != 0);
}

void DialogPause::PressResume() {
    Hide();
    if (game::PlayController* play = MatchQueries::Play()) play->Resume(false);
}

void DialogPause::PressHome() {
    Hide();
    if (Practice::Active()) {
        Practice::Leave();
        return;
    }
    ResultsFlow::LeaveToMain({});
}

}  // namespace game
