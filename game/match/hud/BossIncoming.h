// BossIncoming: the blinking boss warning of the in-play HUD. Its text pulses between
// its authored colour and ColorTextIncoming for as long as it lives; Show fades the
// banner in, Hide fades it out and then deactivates it.
//
// What must stay true: the fades target the banner's CanvasGroup, so a Hide during a
// Show (or the reverse) replaces the running fade instead of fighting it; the banner
// is inactive once hidden.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/app/BaseController.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class BossIncoming : public BaseController {
public:
    /// Seconds of the fades and of each half of the text's pulse.
    static constexpr float FADE_SECONDS = 0.3f;

    /// The warning's text (it pulses).
    engine::Ref<engine::Text> TextIncoming;
    /// The group that fades the whole banner (default: the one on this object).
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    /// The colour the text pulses to.
    engine::Color ColorTextIncoming = engine::Color::red;

    /// Finds the group when not authored.
    void Awake() override;
    /// Starts the text's endless pulse.
    void Start() override;
    /// Activates the banner and fades it in from transparent.
    void Show();
    /// Fades the banner out, then deactivates it.
    void Hide();
};

}  // namespace game
