// SlideDialog: a dialog whose panel slides in from a screen edge instead of popping
// (the player's speech panel and the tutorial panel). Show parks the panel just
// beyond its edge, one panel size away from its authored (home) place, and one frame
// later slides it home over timeOpen seconds of unscaled time; Hide slides it back
// out and fades the backdrop, and the dialog stays active until the slide-out ends.
//
// What must stay true:
// - The home place is the panel's anchored position as authored, recorded at the
//   first show and never again (a home of (0, 0) is a real place, not "unset").
// - Subclasses that override Start call SlideDialog::Start(), which wires the
//   backdrop button.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
}

namespace game {

/// The screen edge a sliding dialog comes from and goes back to.
enum class DIALOG_TYPE : int32_t { TOP = 0, BOT = 1, LEFT = 2, RIGHT = 3 };

class SlideDialog : public Popup {
public:
    /// Optional button over the backdrop; a click on it hides the dialog.
    engine::Ref<engine::Button> ButtonBackground;
    /// The edge the panel slides from.
    DIALOG_TYPE DialogType = DIALOG_TYPE::TOP;

    /// Wires ButtonBackground.
    void Start() override;
    /// The base show, then the panel parked beyond its edge at full scale.
    void Show() override;
    /// Slides the panel home (the delay is not used).
    void TweenGroup(float delayTime) override;
    /// Slides the panel out and fades the backdrop; deactivates when the slide ends.
    void Hide() override;
    /// ButtonBackground, when authored.
    engine::Button* BackButton() const override;
    /// Not while the panel slides out.
    bool IsOpen() const override;

    /// The panel's authored anchored position, once recorded.
    engine::Vector2 homePosition() const { return _homePosition; }

private:
    /// Where the panel waits beyond its edge; false for an edge that is not one of the four.
    bool OffScreen(engine::Vector2& out) const;

    engine::Vector2 _homePosition{};
    bool _homeRecorded = false;
    bool _leaving = false;  // from Hide until the next Show
};

}  // namespace game

namespace engine::detail {
template <>
struct EnumNames<game::DIALOG_TYPE> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"TOP", 0}, {"BOT", 1}, {"LEFT", 2}, {"RIGHT", 3}};
    }
};
}  // namespace engine::detail
