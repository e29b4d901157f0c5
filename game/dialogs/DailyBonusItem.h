// DailyBonusItem: a face-down prize card of the daily bonus and the star chest.
// SetInfo gives it a prize and rolls the prize's value; OpenCard turns it over (the
// picked card at once, with its focus look; the others after a short random delay,
// with their front and a blur over it); Reset lays it face down again. While it lives
// its Content idles: it breathes and sways a little, each swing with new random values.
//
// Prize values (by PrizeId): boosters 1 (no text); gems [GEM_MIN, GEM_MAX); coins
// COIN_STEP × [COIN_MIN, COIN_MAX); energy [ENERGY_MIN, ENERGY_MAX). The text of the
// last three is " +" and the value.
//
// What must stay true: a card turning over cannot be pressed (its button is disabled
// by the flip); Reset makes it pressable again; a flip started while one runs replaces it.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class DailyBonusItem : public BaseController {
public:
    engine::Ref<engine::Button> Button_;
    /// The card's index in its row.
    int Id = 0;
    /// The part that idles (the card itself turns).
    engine::Ref<engine::Transform> Content;
    engine::Ref<engine::GameObject> ImageBack;
    engine::Ref<engine::GameObject> ImageFront;
    engine::Ref<engine::GameObject> ImageFocus;
    engine::Ref<engine::GameObject> ImageBlur;
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextValue;
    game::PrizeId PrizeId = game::PrizeId::BOOSMAGNET;
    int Value = 0;

    /// Starts the idle motion of Content.
    void Start() override;
    /// Gives the card `prizeId`, rolls its value and shows `sprite` as its icon (once turned).
    void SetInfo(game::PrizeId prizeId, const engine::Sprite* sprite);
    /// Turns the card over; `id` is the card the player picked.
    void OpenCard(int id);
    /// Face down and pressable.
    void Reset();
    /// True while the card shows its face (turned, or turning).
    bool IsOpen() const { return _open; }

    /// The value a prize of kind `prizeId` rolls.
    static int RollValue(game::PrizeId prizeId);
    /// True for the six booster prizes.
    static bool IsBooster(game::PrizeId prizeId) { return static_cast<int>(prizeId) <= 5; }

    static constexpr int GEM_MIN = 5, GEM_MAX = 15;
    static constexpr int COIN_STEP = 1000, COIN_MIN = 1, COIN_MAX = 10;
    static constexpr int ENERGY_MIN = 4, ENERGY_MAX = 10;
    /// Delay before an unpicked card turns: [OTHER_DELAY_MIN, OTHER_DELAY_MAX] s.
    static constexpr float OTHER_DELAY_MIN = 0.5f, OTHER_DELAY_MAX = 1.0f;
    /// Each half of the turn.
    static constexpr float HALF_FLIP = 0.5f;

private:
    void Breathe();
    void Sway();
    void ShowFace(bool chosen);

    engine::Sequence _flip;
    bool _open = false;
};

}  // namespace game
