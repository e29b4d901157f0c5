// Popup: the base of every dialog. A dialog is hidden (its object inactive) or
// shown (active). Show brings it in front of the other dialogs and plays the
// opening: at the end of the frame the backdrop fades from transparent to its
// authored colour and the panel (Group) pops from POP_FROM (Popup.cpp) to full size
// with an out-back ease, both over timeOpen seconds of unscaled time, so a dialog
// opens while the game is frozen. Hide deactivates at once; there is no closing
// animation here.
//
// Dialogs with content define their own Show(...) that fills the content and then
// runs the base Show; buttons are wired when the dialog first runs (Start).
//
// Escape (or a phone's Back) reaches the dialog in front of the others through
// DialogManager::PressBack, which presses that dialog's BackButton: its own close or
// back button, so the key does exactly what the button does. A dialog without one
// must be answered, and the key leaves it be.
//
// What must stay true:
// - The backdrop colour is captured once, in Awake, before any show changes it.
// - Show while shown replays the whole opening; a hidden dialog runs no opening
//   step and never reports OnShowComplete.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Popup : public BaseController {
public:
    /// The dialog's content rectangle: the panel that pops or slides.
    engine::Ref<engine::RectTransform> Group;
    /// The full-screen backdrop behind the panel (optional).
    engine::Ref<engine::Image> BackgroundBlur;
    /// Seconds of the opening animation.
    float timeOpen = 0.2f;

    /// Captures the backdrop colour as authored.
    void Awake() override;
    /// Brings the dialog to the front, activates it and starts the opening.
    virtual void Show();
    /// The opening, one frame after Show: backdrop fade, then the pop-in.
    virtual void ShowEffect();
    /// Pops Group from POP_FROM to 1 after `delayTime` seconds (out-back, unscaled).
    virtual void TweenGroup(float delayTime);
    /// Deactivates the dialog at once.
    virtual void Hide();
    /// Runs right after the opening has started (one frame after Show).
    virtual void OnLoadComplete() {}
    /// Runs when the backdrop has faded in.
    virtual void OnShowComplete() {}

    /// Fades the backdrop in to its captured colour, then calls OnShowComplete.
    void TweenBlurBkg();

    /// The button Escape or Back presses while this dialog is in front: its own close or
    /// back button. Null (the default) for a dialog that must be answered.
    virtual engine::Button* BackButton() const { return nullptr; }
    /// True while the dialog is up: shown and not on its way out.
    virtual bool IsOpen() const;
    /// True for a dialog that stands between the player and what is behind it; Escape
    /// and Back look past one that does not (a toast).
    virtual bool IsModal() const { return true; }

    /// The backdrop colour captured at creation.
    engine::Color backdropColor() const { return _backdropColor; }

protected:
    /// Stops the opening steps still pending or running (the show routine and the tweens).
    void StopOpening();

private:
    engine::Routine OpenAtEndOfFrame();

    engine::Color _backdropColor = engine::Color::clear;
    engine::RoutineHandle _opening;
    engine::Tween _openTimer;  // stands in for the backdrop fade when there is no backdrop
};

}  // namespace game
