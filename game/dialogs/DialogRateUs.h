// DialogRateUs: asks the player to rate the game; the victory page shows it after the
// stages GameVictory::AsksRating names until the player accepts once. NO closes it (and it asks
// again after the next such stage); YES closes it, opens the game's store page (when
// this build has one, else a toast says so) and records the acceptance for good.
//
// What must stay true: only YES sets the record's IsRateUs, and it is saved at once.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
}

namespace game {

class DialogRateUs : public Popup {
public:
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;

    void Start() override;
    engine::Button* BackButton() const override;
    void PressNo();
    void PressYes();
};

}  // namespace game
