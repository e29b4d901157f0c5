// DialogAboutUs: who made the game. It opens plainly — brought to the front and shown,
// without the backdrop fade and pop-in of other dialogs — over the settings it is
// opened from; its close button hides it.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
}

namespace game {

class DialogAboutUs : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;

    void Start() override;
    engine::Button* BackButton() const override;
    /// To the front and shown, as authored.
    void Show() override;
};

}  // namespace game
