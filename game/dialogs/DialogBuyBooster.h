// DialogBuyBooster: confirms buying a pack of boosters on the start panels — three icons
// of the booster, its description, OK and CANCEL. OK runs the caller's purchase (which pays
// through GameController::Purchase) and closes; CANCEL only closes.
//
// What must stay true: the dialog itself never pays nor grants; only OK runs the callback,
// once per Show.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/app/CallBack.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class DialogBuyBooster : public Popup {
public:
    engine::Ref<engine::Image> Icon1;
    engine::Ref<engine::Image> Icon2;
    engine::Ref<engine::Image> Icon3;
    engine::Ref<engine::Button> ButtonCancel;
    engine::Ref<engine::Button> ButtonOk;
    engine::Ref<engine::Text> TextDes;

    void Start() override;
    engine::Button* BackButton() const override;
    using Popup::Show;
    void Show(const engine::Sprite* sprite, std::string_view content, game::CallBack callBack);
    void PressOk();

private:
    game::CallBack callBack;
};

}  // namespace game
