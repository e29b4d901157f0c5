// DialogRewardAd: the stand-in for a rewarded video on a build without an ad network.
// The reward is not free: a short in-game card plays first — a countdown of
// AD_SECONDS of real time (it plays while a match is frozen) — and the reward is granted
// when it ends; SKIP, which appears after SKIP_AFTER seconds, ends it early with the
// reward; closing it (its close button, Escape or Back) forfeits the reward.
//
// What must stay true: the reward of one Show runs at most once, and only after the
// card has been up for SKIP_AFTER seconds at least; a Show while one plays forfeits
// nothing of the earlier one silently — the earlier reward is granted first.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class DialogRewardAd : public Popup {
public:
    /// Forfeits the reward.
    engine::Ref<engine::Button> ButtonClose;
    /// Ends the card early, with the reward (shown after SKIP_AFTER).
    engine::Ref<engine::Button> ButtonSkip;
    /// The countdown ("REWARD IN 3").
    engine::Ref<engine::Text> TextCountdown;

    void Start() override;
    engine::Button* BackButton() const override;
    /// Plays the card; `reward` runs when it ends or is skipped.
    void Show(std::function<void()> reward);
    /// Forfeits a reward still pending, then closes.
    void Hide() override;
    /// Ends the card now with the reward (the SKIP button).
    void Finish();
    /// True while a reward waits for the card to end.
    bool IsPlaying() const { return static_cast<bool>(_reward); }

    static constexpr float AD_SECONDS = 3.0f;
    static constexpr float SKIP_AFTER = 1.0f;

private:
    using Popup::Show;
    engine::Routine Countdown();
    std::function<void()> _reward;
    engine::RoutineHandle _countdown;
};

}  // namespace game
