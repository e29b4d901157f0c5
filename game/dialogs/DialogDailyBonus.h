// DialogDailyBonus: the once-a-day card pick. Opening it uses the day's pick up (the
// record's IsDailyBonus is cleared and saved at once); when the opening has played the
// cards are dealt — distinct prizes, one per card; the player picks one, it turns at
// once and the others turn after it to show what could have been won; CLAIM pays the
// picked prize and only that one, then closes.
//
// What must stay true:
// - Nothing is paid before CLAIM: closing the dialog (or the game) between the pick and
//   the claim loses the prize, and the pick is not given back.
// - The prize is paid once: one pick per opening, one payment per pick.
// - A card pressed before the cards are dealt is not a pick.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class DailyBonusItem;

class DialogDailyBonus : public Popup {
public:
    /// The instruction line.
    engine::Ref<engine::Text> Text_;
    /// The prize cards, found under the dialog when it is created (Id = index in the row).
    std::vector<engine::Ref<game::DailyBonusItem>> dailyBonusItems;
    const engine::Sprite* SpriteStar = nullptr;
    engine::Ref<engine::Button> ButtonClaim;
    /// The picked card (none before the pick and after the claim).
    engine::Ref<game::DailyBonusItem> chooseItem;
    engine::Ref<engine::Image> ImageAvatar;
    /// Closes without claiming (the pick is lost).
    engine::Ref<engine::Button> ButtonClose;

    /// Finds the cards and numbers them.
    void Awake() override;
    /// Wires the cards and the buttons.
    void Start() override;
    /// Face-down cards, the instruction, the pilot; the day's pick is used up.
    void Show() override;
    /// Deals the cards once the opening has played.
    void OnShowComplete() override;
    /// The player picked card `id`: every card turns, CLAIM shows.
    void ShowResult(int id);
    /// Pays the picked prize and closes.
    void PressClaim();
    engine::Button* BackButton() const override;

    /// True once the cards carry their prizes for this opening.
    bool IsDealt() const { return _dealt; }

private:
    bool _dealt = false;
};

}  // namespace game
