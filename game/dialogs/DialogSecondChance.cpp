#include "game/dialogs/DialogSecondChance.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/GameController.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/services/AdsController.h"

namespace game {

QV_COMPONENT(DialogSecondChance, Popup) {
    f.Add("ButtonNo", &DialogSecondChance::ButtonNo)
        .Add("ButtonYes", &DialogSecondChance::ButtonYes)
        .Add("ImageGirl", &DialogSecondChance::ImageGirl)
        .Add("ButtonGem", &DialogSecondChance::ButtonGem);
}

void DialogSecondChance::Start() {
    Popup::Start();
    engine::Ref<DialogSecondChance> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, void (DialogSecondChance::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (DialogSecondChance* d = self.get()) (d->*action)();
            });
    };
    wire(ButtonYes, &DialogSecondChance::PressYes);
    wire(ButtonGem, &DialogSecondChance::PressGem);
    wire(ButtonNo, &DialogSecondChance::PressNo);
}

void DialogSecondChance::Show() {
    _answered = false;
    ResultsFlow::SetPortrait(ImageGirl.get());
    Popup::Show();
}

bool DialogSecondChance::Revive() {
    if (_answered) return false;
    _answered = true;
    Hide();
    if (game::PlayController* play = MatchQueries::Play()) play->SecondChance();
    return true;
}

void DialogSecondChance::PressYes() {
    if (_answered) return;
    engine::Ref<DialogSecondChance> self(this);
    AdsController::Instance().ShowReward([self] {
        if (DialogSecondChance* d = self.get()) d->Revive();
    });
}

void DialogSecondChance::PressGem() {
    // Comes before Purchase, so a press on a settled offer never reaches the payment.
    if (_answered) return;
    if (!GameController::Purchase(false, REVIVE_GEMS)) return;  // the notice is up; the offer stays
    Revive();
}

void DialogSecondChance::PressNo() {
    if (_answered) return;
    _answered = true;
    engine::Time::timeScale = 1.0f;
    Hide();
    game::PlayController* play = MatchQueries::Play();
    if (PlayController::IsEndless() && play) {
        play->NumSecondChance = 0;
        play->GameOver();
        return;
    }
    ResultsFlow::LeaveToMain(&ResultsFlow::OpenDefeatPage);
}

}  // namespace game
