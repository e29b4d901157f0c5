#include "game/dialogs/DialogGameOver.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogGameOver, Popup) {
    f.Add("ButtonNext", &DialogGameOver::ButtonNext)
        .Add("TextDestroy", &DialogGameOver::TextDestroy)
        .Add("TextCoin", &DialogGameOver::TextCoin)
        .Add("TextTime", &DialogGameOver::TextTime)
        .Add("ImageGirl", &DialogGameOver::ImageGirl)
        .Add("TextX2", &DialogGameOver::TextX2);
}

void DialogGameOver::Start() {
    Popup::Start();
    // The listener holds a Ref and checks it on each press, so a press after the dialog is
    // destroyed does nothing.
    engine::Ref<DialogGameOver> self(this);
    if (engine::Button* next = ButtonNext.get())
        next->onClick.AddListener([self] {
            if (DialogGameOver* d = self.get()) d->PressNext();
        });
}

void DialogGameOver::Show() {
    engine::Time::timeScale = 0.0f;
    game::PlayController* play = MatchQueries::Play();
    const bool doubled = ResultsFlow::CoinBoosterUsed();
    if (engine::GameObject* badge = TextX2.get()) badge->SetActive(doubled);
    if (!play || _creditedFor != play) {
        _creditedFor = play;
        _credited = ResultsFlow::CreditMatchCoins(doubled);
    }
    if (engine::Text* text = TextCoin.get()) text->SetText("");
    if (engine::Text* text = TextDestroy.get()) text->SetText("0");
    if (engine::Text* text = TextTime.get()) text->SetText("00:00");
    ResultsFlow::SetPortrait(ImageGirl.get());
    Popup::Show();
}

void DialogGameOver::OnShowComplete() {
    const MatchData& match = DataManager::Instance().MatchData;
    TweenNumber(0, match.EnemyDestroy, TextDestroy.get(), 0.5f, "", 0.0f);
    // Counts to the amount stored by Show, so the text matches what was credited.
    TweenNumber(0, _credited, TextCoin.get(), 0.5f, "", 0.5f);
    TweenTime(0, static_cast<int>(match.TimePlay), TextTime.get(), 0.5f, 0.25f);
}

void DialogGameOver::PressNext() {
    Hide();
    ResultsFlow::LeaveToMain(&ResultsFlow::AfterPlayEndless);
}

}  // namespace game
