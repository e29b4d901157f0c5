// DialogLoad: the overlay shown while a screen loads. It covers the whole screen
// with the game's logo and a tip line. It has no backdrop fade and no pop: Show puts
// it in front and activates it; the first show of the run also drops the logo into
// place. Hide is the base one (at once).
//
// What must stay true: a new tip is drawn only when the overlay was hidden, so a
// second Show while it is up keeps the tip the player is reading; the logo drops
// once per run (isMoveLogo is never reset).
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DialogLoad : public Popup {
public:
    /// The tip line.
    engine::Ref<engine::Text> Text_;
    /// The logo, authored above its place; it drops to anchored y = LOGO_Y.
    engine::Ref<engine::Image> Logo;
    /// True once the logo has dropped.
    bool isMoveLogo = false;

    /// Where the logo comes to rest (anchored y).
    static constexpr float LOGO_Y = -122.0f;

    /// Brings the overlay up (see the header comment).
    void Show() override;
};

}  // namespace game
