// MyToggle: an on/off switch made of a button and an image. A click flips Value,
// shows the matching sprite and label, then runs CallBack (the owner stores the new
// value). SetValue only changes the look: a dialog that opens on a saved setting
// shows it without anything being toggled or any callback run.
//
// What must stay true: exactly one of TextOn and TextOff shows, the one of Value;
// CallBack runs once per click, after Value has changed, and never from SetValue.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class MyToggle : public BaseController {
public:
    /// The image that shows SpriteOn or SpriteOff (default: the Image on this object).
    engine::Ref<engine::Image> Image_;
    /// The button that flips the switch (default: the Button on this object).
    engine::Ref<engine::Button> Button_;
    const engine::Sprite* SpriteOn = nullptr;
    const engine::Sprite* SpriteOff = nullptr;
    /// The switch's state.
    bool Value = false;
    /// Labels of the two states; the one of Value shows.
    engine::Ref<engine::GameObject> TextOn;
    engine::Ref<engine::GameObject> TextOff;
    /// Runs after a click has flipped Value.
    std::function<void()> CallBack;

    /// Finds the image and button when not authored and wires the click.
    void Awake() override;
    /// Stores `value` and shows its sprite and label.
    void SetValue(bool value);
    /// What a click does: flip, then CallBack.
    void Flip();
};

}  // namespace game
