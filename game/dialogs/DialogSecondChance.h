// DialogSecondChance: the revive offer, shown with the match frozen after the ship was
// destroyed. Watching a rewarded video or paying REVIVE_GEMS gems revives the ship;
// declining ends the match — in endless mode through the usual defeat sequence and
// the game-over dialog, in a campaign straight to the defeat page of the Main screen.
//
// What must stay true:
// - A refused gem payment (too few gems) shows the "OPPS!" notice and leaves the
//   offer open; nothing is spent and the match stays frozen.
// - Declining in a campaign skips the defeat banner, the coin bonuses of the defeat
//   sequence and the interstitial: the page credits the coins picked up as they are.
// - The offer acts once: after it has revived or declined, a second press does nothing.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class DialogSecondChance : public Popup {
public:
    /// Gems a revive costs.
    static constexpr int REVIVE_GEMS = 10;

    engine::Ref<engine::Button> ButtonNo;
    /// Watch a rewarded video.
    engine::Ref<engine::Button> ButtonYes;
    /// The pilot's portrait.
    engine::Ref<engine::Image> ImageGirl;
    /// Pay REVIVE_GEMS gems.
    engine::Ref<engine::Button> ButtonGem;

    /// Wires the buttons.
    void Start() override;
    /// The portrait, then opens.
    void Show() override;

    /// Yes: a rewarded video; the revive once it was watched.
    void PressYes();
    /// Gems: the revive if REVIVE_GEMS were paid; otherwise the notice, and the offer stays.
    void PressGem();
    /// No: the match ends (see the header comment).
    void PressNo();

private:
    /// Revives the ship and hides; false when the offer had already been answered.
    bool Revive();

    bool _answered = true;  // until shown
};

}  // namespace game
