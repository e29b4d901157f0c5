// DialogReplacePlane: asks the player to confirm a new default part, showing its picture
// and its gem price. OK runs the confirmation given to Show (which pays and changes the
// default) and closes; Cancel closes.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

struct Part;

class DialogReplacePlane : public Popup {
public:
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::SkeletonGraphic> ShipAnimation;
    engine::Ref<engine::SkeletonGraphic> SubShipAnimation;
    engine::Ref<engine::Button> ButtonCancel;
    engine::Ref<engine::Button> ButtonOk;
    engine::Ref<engine::Text> TextPrice;
    std::function<void()> callBack;

    void Start() override;
    /// Shows `part`'s picture and `price`; `callBack_` runs on OK.
    void Show(const Part& part, std::function<void()> callBack_, int price);
    using Popup::Show;
    engine::Button* BackButton() const override;
    void PressOk();
};

}  // namespace game
