// DialogPause: the pause dialog of a match, opened by the HUD's pause button with the
// game already frozen. It shows the stage and mode, the coin reward of each of the
// stage's three missions, and the choice of touch control scheme; Resume goes back to
// play (in slow motion, as after every resume) and Home abandons the match for the
// Main screen — no results, no coins.
//
// What must stay true: the control scheme chosen here is the record's ModeControl
// (the ship's steering reads it), and exactly one of the two focus markers shows.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DialogPause : public Popup {
public:
    /// "LEVEL n".
    engine::Ref<engine::Text> TextLevel;
    /// The mode's name in its colour.
    engine::Ref<engine::Text> TextMode;
    engine::Ref<engine::Button> ButtonResume;
    engine::Ref<engine::Button> ButtonHome;
    /// The mission reward texts (one per mission row).
    std::vector<engine::Ref<engine::Text>> TextGolds;
    /// Control scheme 0 and 1.
    engine::Ref<engine::Button> ButtonModeControl1;
    engine::Ref<engine::Button> ButtonModeControl2;
    /// Focus markers of scheme 0 and 1.
    engine::Ref<engine::GameObject> ImageFocusControl1;
    engine::Ref<engine::GameObject> ImageFocusControl2;

    /// Wires the buttons.
    void Start() override;
    /// Resume: Escape and Back go back to play.
    engine::Button* BackButton() const override;
    /// Fills the texts and the control choice, then opens.
    void Show() override;
    /// Stores control scheme `i` (0 or 1) and moves the focus marker.
    void SetModeControl(int i);

    /// Resume: hide, back to play.
    void PressResume();
    /// Home: hide, the Main screen; the match is abandoned.
    void PressHome();

    /// The colour of the NORMAL mode's name.
    static constexpr float NORMAL_R = 0.9764706f, NORMAL_G = 1.0f, NORMAL_B = 0.87058824f;
};

}  // namespace game
