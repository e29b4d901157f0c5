#include "game/dialogs/DialogRewardAd.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(DialogRewardAd, Popup) {
    f.Add("ButtonClose", &DialogRewardAd::ButtonClose)
        .Add("ButtonSkip", &DialogRewardAd::ButtonSkip)
        .Add("TextCountdown", &DialogRewardAd::TextCountdown);
}

namespace {
// The countdown's step, seconds.
constexpr float TICK = 0.1f;

std::string CountdownText(float left) {
    return "REWARD IN " + std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f))));
}
}  // namespace

void DialogRewardAd::Start() {
    Popup::Start();
    engine::Ref<DialogRewardAd> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogRewardAd* d = self.get()) d->Hide();
        });
    if (engine::Button* skip = ButtonSkip.get())
        skip->onClick.AddListener([self] {
            if (DialogRewardAd* d = self.get()) d->Finish();
        });
}

void DialogRewardAd::Show(std::function<void()> reward) {
    if (_reward) Finish();  // a card already playing ends with its reward, not silently without
    _reward = std::move(reward);
    if (!_reward) _reward = [] {};
    Popup::Show();
    if (engine::Button* skip = ButtonSkip.get()) skip->gameObject()->SetActive(false);
    if (engine::Text* text = TextCountdown.get()) text->SetText(CountdownText(AD_SECONDS));
    StopCoroutine(_countdown);
    _countdown = StartCoroutine(Countdown());
}

engine::Routine DialogRewardAd::Countdown() {
    const int ticks = static_cast<int>(std::lround(AD_SECONDS / TICK));
    for (int tick = 1; tick <= ticks; ++tick) {
        co_await engine::WaitForSecondsRealtime(TICK);
        const float played = static_cast<float>(tick) * TICK;
        if (engine::Text* text = TextCountdown.get()) text->SetText(CountdownText(AD_SECONDS - played));
        if (played >= SKIP_AFTER - 1e-4f)
            if (engine::Button* skip = ButtonSkip.get(); skip && !skip->gameObject()->activeSelf())
                skip->gameObject()->SetActive(true);
    }
    _countdown = {};  // this routine is ending: Finish must not stop it
    Finish();
}

void DialogRewardAd::Finish() {
    std::function<void()> reward = std::move(_reward);
    _reward = nullptr;
    StopCoroutine(_countdown);
    _countdown = {};
    Popup::Hide();
    if (reward) reward();
}

void DialogRewardAd::Hide() {
    if (_reward) engine::Log::Info("ads: the video card was closed before its end; no reward");
    _reward = nullptr;
    StopCoroutine(_countdown);
    _countdown = {};
    Popup::Hide();
}

engine::Button* DialogRewardAd::BackButton() const { return ButtonClose.get(); }

}  // namespace game
