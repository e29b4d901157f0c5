// Tab: a row of buttons that switches panels. Each button's click focuses its own
// index: the focused button gets the focus sprite (and label colour), the others the
// normal one; plain panels of the other tabs are deactivated and the focused one is
// activated, while GameState panels are opened (their own Open) and never closed by
// the bar, because a page may hide the bar and keep its panel.
//
// What must stay true: SetFocus(-1) only resets the buttons (back to their recorded
// height, labels hidden) and changes neither Value nor any panel, nor runs callBack.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class Tab : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> Buttons;
    /// The panel of each tab, in the order of Buttons; an entry may be empty.
    std::vector<engine::Ref<engine::GameObject>> Panels;
    const engine::Sprite* SpriteNormal = nullptr;
    const engine::Sprite* SpriteFocus = nullptr;
    engine::Color ColorTextNormal = engine::Color::white;
    engine::Color ColorTextFocus = engine::Color::white;
    bool IsChangeTextColor = false;
    /// Index of the focused tab.
    int Value = 0;
    /// Runs after every focus change.
    std::function<void()> callBack;

    /// Records the first button's height and wires every button to its index.
    void Awake() override;
    void SetFocus(int value);
    void SetFocusCallBack(std::function<void()> cb) { callBack = std::move(cb); }
    engine::Button* ButtonFocus() const;
    engine::GameObject* PanelFocus() const;

    /// The label of a tab button: its first Text below it.
    static engine::Text* LabelOf(engine::Button* button);

private:
    float _firstButtonY = 0.0f;
};

}  // namespace game
