#include "game/dialogs/DialogSupplyDrop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(DialogSupplyDrop, Popup) {
    f.Add("TextStatus", &DialogSupplyDrop::TextStatus)
        .Add("ImageBar", &DialogSupplyDrop::ImageBar)
        .Add("ButtonSkip", &DialogSupplyDrop::ButtonSkip)
        .Add("ButtonCollect", &DialogSupplyDrop::ButtonCollect);
}

void DialogSupplyDrop::Start() {
    Popup::Start();
    engine::Ref<DialogSupplyDrop> self(this);
    if (engine::Button* skip = ButtonSkip.get())
        skip->onClick.AddListener([self] {
            if (DialogSupplyDrop* d = self.get()) d->PressSkip();
        });
    if (engine::Button* collect = ButtonCollect.get())
        collect->onClick.AddListener([self] {
            if (DialogSupplyDrop* d = self.get()) d->PressCollect();
        });
}

engine::Button* DialogSupplyDrop::BackButton() const { return ButtonSkip.get(); }

void DialogSupplyDrop::Show(std::function<void()> complete, std::function<void()> skip) {
    // A card still open for an earlier request ends unrewarded first.
    if (_open) End(false);
    _complete = std::move(complete);
    _skip = std::move(skip);
    _ready = false;
    _open = true;
    if (engine::Button* collect = ButtonCollect.get()) collect->gameObject()->SetActive(false);
    if (engine::Image* bar = ImageBar.get()) bar->SetFillAmount(0);
    Popup::Show();
    // Only the countdown starts over; the opening the base has just started plays on.
    StopCoroutine(_countdown);
    _countdown = StartCoroutine(Countdown());
}

engine::Routine DialogSupplyDrop::Countdown() {
    const double start = engine::Time::unscaledTimeAsDouble;
    for (;;) {
        const double elapsed = engine::Time::unscaledTimeAsDouble - start;
        const float done = std::clamp(static_cast<float>(elapsed / SUPPLY_DROP_SECONDS), 0.0f, 1.0f);
        if (engine::Image* bar = ImageBar.get()) bar->SetFillAmount(done);
        if (engine::Text* status = TextStatus.get()) {
            const int left = static_cast<int>(std::ceil(SUPPLY_DROP_SECONDS - elapsed));
            status->SetText(done >= 1.0f ? "SUPPLIES LANDED" : "INCOMING IN " + std::to_string(std::max(left, 1)));
        }
        if (done >= 1.0f) break;
        co_await engine::NextFrame();
    }
    _ready = true;
    if (engine::Button* collect = ButtonCollect.get()) collect->gameObject()->SetActive(true);
}

void DialogSupplyDrop::PressCollect() {
    if (_open && _ready) End(true);
}

void DialogSupplyDrop::PressSkip() {
    if (_open) End(false);
}

void DialogSupplyDrop::End(bool collected) {
    _open = false;
    _ready = false;
    auto complete = std::exchange(_complete, nullptr);
    auto skip = std::exchange(_skip, nullptr);
    Hide();
    if (collected) {
        if (complete) complete();
    } else if (skip) {
        skip();
    }
}

}  // namespace game
