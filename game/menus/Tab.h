// Tab: a row of buttons that switches panels. Focusing tab i shows panel i (the others
// hidden; an entry may be empty), gives the focused button SpriteFocus and the others
// SpriteNormal, and then runs the callback. The main tab bar of the Main screen and the
// page bars of the upgrade and quest panels are Tabs.
//
// What must stay true: Value is the index focused last; SetFocus(-1) resets every button
// without changing Value or any panel; an index outside the buttons changes nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

class Tab : public BaseController {
public:
    std::vector<engine::Ref<engine::Button>> Buttons;
    /// The panel of each tab, in the buttons' order (an entry may be empty).
    std::vector<engine::Ref<engine::GameObject>> Panels;
    const engine::Sprite* SpriteNormal = nullptr;
    const engine::Sprite* SpriteFocus = nullptr;
    engine::Color ColorTextNormal = engine::Color::white;
    engine::Color ColorTextFocus = engine::Color::white;
    bool IsChangeTextColor = false;
    /// The tab focused last.
    int Value = 0;
    /// Runs after every focus change.
    std::function<void()> callBack;

    /// Wires every button to focus its tab.
    void Start() override;
    /// Focuses tab `value` (see the header comment).
    void SetFocus(int value);
    void SetFocusCallBack(std::function<void()> callBack_) { callBack = std::move(callBack_); }
    /// The focused button and panel, or null.
    engine::Button* ButtonFocus() const;
    engine::GameObject* PanelFocus() const;
};

}  // namespace game
