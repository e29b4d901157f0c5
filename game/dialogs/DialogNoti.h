// DialogNoti: the notice. A title, a message, an OK button and a close button; OK
// may run a callback. Hard refusals anywhere in the game (too few coins or gems, a
// locked mode) show it titled "OPPS!" in red.
//
// What must stay true:
// - Show(content) keeps the title it showed last; every Show overload but the one
//   taking a callback clears the callback, so one never leaks into a later notice.
// - OK runs the callback at most once; the close button never runs it.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/app/CallBack.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class DialogNoti : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Text> TextTitle;
    engine::Ref<engine::Text> TextContent;
    engine::Ref<engine::Button> ButtonOk;
    /// Run by OK, if set.
    CallBack callBack;

    /// Wires the buttons: close hides; OK runs the callback, if any, and hides.
    void Start() override;
    /// The close button (the callback does not run).
    engine::Button* BackButton() const override;

    /// The message alone; the title stays as it was.
    void Show(std::string_view content);
    /// Message and title, the title drawn in `titleColor`.
    void Show(std::string_view content, std::string_view title, const engine::Color& titleColor);
    /// Message and title, the title in white.
    void Show(std::string_view content, std::string_view title);
    /// Message and title (white); OK runs `callBack`.
    void Show(std::string_view content, std::string_view title, CallBack callBack);
    using Popup::Show;

private:
    void PressOk();
};

}  // namespace game
