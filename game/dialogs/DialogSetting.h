// DialogSetting: the player's settings — sound effects, music and vibration switches,
// the two steering modes, and the links to the about dialog and the maker's other
// games. Each change takes effect at once (the audio facility and the ship's steering
// read the record at every use; music switched off fades out now, switched on starts
// the menu music again) and is saved when the dialog closes, so it survives a restart.
// Below them, a grid of ComfortOption buttons sets the touch, readability and comfort
// options, kept in their own file (ComfortSettings) and saved at the same moment.
//
// What must stay true: opening the dialog shows the saved settings and changes none of
// them; exactly one steering mark shows, the one of the record's ModeControl.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MyToggle;

class DialogSetting : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Button> ButtonAbout;
    engine::Ref<engine::Button> ButtonMoregame;
    engine::Ref<engine::Button> ButtonModeControl1;
    engine::Ref<engine::Button> ButtonModeControl2;
    engine::Ref<engine::GameObject> ImageFocusControl1;
    engine::Ref<engine::GameObject> ImageFocusControl2;
    engine::Ref<game::MyToggle> MyToggleSound;
    engine::Ref<game::MyToggle> MyToggleMusic;
    engine::Ref<game::MyToggle> MyToggleVibrate;

    /// Wires the buttons and the switches.
    void Start() override;
    engine::Button* BackButton() const override;
    /// Shows the saved settings, then opens.
    void Show() override;
    /// Saves what changed, then closes.
    void Hide() override;
    /// Stores steering mode `i` (0 above the finger, 1 free drag) and moves the mark.
    void SetModeControl(int i);

    /// The switches' actions: store the new value (music also starts or stops the music).
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetVibrate(bool on);
};

}  // namespace game
