// TutorialController: the panel that teaches a button of the Main screen. It slides
// in over a dimmed backdrop, types its line, points a bobbing arrow at the button and
// lifts the button above the backdrop (under the panel) so that the player can press
// it; pressing it hides the panel, which puts the button back where it was.
//
// What must stay true:
// - While the panel shows, the button it points at lives under the panel; Hide gives
//   it back to its former parent at its former place among its siblings, and a new
//   ShowTutorial first gives back any button still borrowed.
// - A button is wired to hide the panel once, however many lessons point at it.
// - The arrow's bob moves ImageArrow inside GoArrow, so placing GoArrow never fights it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/SlideDialog.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class TextTalk;

class TutorialController : public SlideDialog {
public:
    /// How far above the button the arrow points from, in the panel's units.
    static constexpr float ARROW_ABOVE = 75.0f;
    /// The arrow's bob: this far up and back, each way in BOB_SECONDS.
    static constexpr float BOB_HEIGHT = 20.0f;
    static constexpr float BOB_SECONDS = 0.5f;

    /// The typewriter of the line.
    engine::Ref<game::TextTalk> TextTalk;
    /// The arrow's holder, placed over the button.
    engine::Ref<engine::RectTransform> GoArrow;
    /// The arrow itself, bobbing inside GoArrow.
    engine::Ref<engine::RectTransform> ImageArrow;
    /// The pilot figure beside the line.
    engine::Ref<engine::GameObject> GirlTalk;

    /// Wires the backdrop button and starts the arrow's bob.
    void Start() override;
    /// Points at `focusButton` with `text`; the pilot figure shows when `isGirlTalk`.
    void ShowTutorial(engine::Button* focusButton, std::string_view text, bool isGirlTalk);
    /// The slide is complete: the line types and the button is wired to hide the panel.
    void OnShowComplete() override;
    /// Slides out, hides the arrow and gives the button back.
    void Hide() override;

    /// The button pointed at, while the panel borrows it.
    engine::Button* currentButton() const;

private:
    void GiveButtonBack();

    std::string _text;
    engine::Ref<engine::Button> _currentButton;
    engine::Ref<engine::Transform> _parentButon;
    int _siblingIndex = 0;
    std::vector<engine::Ref<engine::Button>> _wired;
};

}  // namespace game
