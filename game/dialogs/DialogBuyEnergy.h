// DialogBuyEnergy: the energy refill, offered when energy runs out. BUY pays PRICE gems
// through GameController::Purchase (with too few, the red "OPPS!" notice, and nothing
// else changes) and fills energy to the maximum; WATCH plays a rewarded video through the
// ads front and fills it the same way once the video has played. Either closes the
// dialog first, fills energy, flies energy icons from the button pressed, reports
// "buy_energy" (by "gem" or "video") and saves.
//
// What must stay true: energy is filled only after a payment or a watched video, never
// lowered (energy above the maximum stays), and the dialog is closed before the notice.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
}

namespace game {

class DialogBuyEnergy : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Button> ButtonBuy;
    /// The rewarded-video refill (optional).
    engine::Ref<engine::Button> ButtonWatch;

    void Start() override;
    engine::Button* BackButton() const override;
    void PressBuy();
    void PressWatch();
    /// Energy to the maximum (never lowered), icons from `button`, the event, a save.
    static void Refill(const engine::Button* button, const char* by);

    static constexpr int PRICE = 30;
    static constexpr const char* EVENT = "buy_energy";
    static constexpr const char* EVENT_PARAM = "by";
};

}  // namespace game
