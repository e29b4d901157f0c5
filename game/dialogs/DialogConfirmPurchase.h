// DialogConfirmPurchase: confirms buying one of the shop's daily offers — its picture,
// how many, what it is with the count the player already has, and the gem price on OK.
// OK runs the shop's purchase and closes; CANCEL only closes.
//
// What must stay true: the dialog never pays nor grants by itself; OK runs the callback at
// most once per Show.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/app/CallBack.h"
#include "game/dialogs/Popup.h"
#include "game/record/OfferInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

struct Profile;

class DialogConfirmPurchase : public Popup {
public:
    engine::Ref<engine::Button> ButtonCancel;
    engine::Ref<engine::Button> ButtonOk;
    engine::Ref<engine::Text> TextDes;
    engine::Ref<engine::Text> TextValue;
    engine::Ref<engine::GameObject> GoPieces;
    const engine::Sprite* SpriteKey = nullptr;
    engine::Ref<engine::Image> ImageIcon;
    game::OfferInfo offerInfo;

    void Start() override;
    engine::Button* BackButton() const override;
    using Popup::Show;
    void Show(const game::OfferInfo& offer, game::CallBack onOk);
    void PressOk();

    /// What the offer is, as the dialog's description says it (capitals, counts coloured).
    static std::string Describe(const game::OfferInfo& offer, const game::Profile& profile);

private:
    game::CallBack callBack;
};

}  // namespace game
