// ComfortOption: one button of the settings dialog's comfort grid. It names one of the
// player's comfort settings (Option, e.g. "Shake"); a click moves that setting to its next
// choice, wrapping round, and the label shows the option's name and its choice ("SHAKE:
// REDUCED"). The settings take effect at once; the dialog saves them when it closes.
//
// What must stay true: the label always shows the choice in force; an unknown Option is
// reported once, shows its name with "?" and changes nothing.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct ComfortSettings;

class ComfortOption : public BaseController {
public:
    /// Which setting: "MoveRatio", "FingerOffset", "Shake", "Flash", "ReducedMotion",
    /// "HudScale", "StrongOutlines", "ShowHitArea" or "Palette".
    std::string Option;
    /// The label (default: the first Text below this object).
    engine::Ref<engine::Text> Label;
    /// The button (default: the Button on this object).
    engine::Ref<engine::Button> Button_;

    /// Finds the label and button when not authored and wires the click.
    void Awake() override;
    /// Moves the setting to its next choice and shows it.
    void Cycle();
    /// Shows the choice in force.
    void Refresh();
    /// "NAME: CHOICE" for `option` in `settings`, or "" when the option is unknown.
    static std::string Describe(const std::string& option, const ComfortSettings& settings);
    /// Moves `option` of `settings` to its next choice; false when the option is unknown.
    static bool Next(const std::string& option, ComfortSettings& settings);
};

}  // namespace game
