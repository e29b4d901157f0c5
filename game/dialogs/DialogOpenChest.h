// DialogOpenChest: the full star chest opened — three prize cards drawn when it is shown,
// turned over one by one when the chest bursts open, and granted when they are claimed.
// Emptying the chest and granting the prizes are one step, saved at once: until CLAIM the
// chest stays full in the record, so a crash before it loses nothing and one after it
// cannot grant twice.
//
// What must stay true: the three prizes are distinct; with 5 energy or less one of them
// is energy; nothing is granted unless the chest held StarChestRequire stars.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/app/GameTypes.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class DailyBonusItem;

class DialogOpenChest : public Popup {
public:
    engine::Ref<engine::Button> ButtonOpen;
    engine::Ref<engine::Button> ButtonClaim;
    engine::Ref<engine::GameObject> ImageChest;
    engine::Ref<engine::GameObject> ImageChestOpen;
    std::vector<engine::Ref<game::DailyBonusItem>> Cards;

    void Start() override;
    engine::Button* BackButton() const override { return nullptr; }
    void Show() override;
    void PressOpen();
    /// Empties the chest and grants the three cards, saved as one step; false (nothing
    /// changed) when the chest is not full.
    bool PressClaim();

private:
    engine::Sequence _opening;
    bool _claimed = false;
};

}  // namespace game
