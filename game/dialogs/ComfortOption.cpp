#include "game/dialogs/ComfortOption.h"

#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/ComfortLooks.h"
#include "game/app/ComfortSettings.h"

namespace game {

QV_COMPONENT(ComfortOption, BaseController) {
    f.Add("Option", &ComfortOption::Option).Add("Label", &ComfortOption::Label).Add("Button_", &ComfortOption::Button_);
}

namespace {

std::string Times(float v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

const char* OnOff(bool v) { return v ? "ON" : "OFF"; }

}  // namespace

std::string ComfortOption::Describe(const std::string& option, const ComfortSettings& s) {
    if (option == "MoveRatio") return "DRAG: " + Times(s.MoveRatio) + "x";
    if (option == "FingerOffset") return "ABOVE FINGER: " + Times(s.FingerOffset);
    if (option == "Shake") return std::string("SHAKE: ") + EffectLevelName(s.Shake);
    if (option == "Flash") return std::string("FLASHES: ") + EffectLevelName(s.Flash);
    if (option == "ReducedMotion") return std::string("LESS MOTION: ") + OnOff(s.ReducedMotion);
    if (option == "HudScale") return "HUD SIZE: " + Times(s.HudScale) + "x";
    if (option == "StrongOutlines") return std::string("OUTLINES: ") + (s.StrongOutlines ? "STRONG" : "NORMAL");
    if (option == "ShowHitArea") return std::string("HIT DOT: ") + OnOff(s.ShowHitArea);
    if (option == "Palette") return std::string("COLOURS: ") + PaletteName(s.Palette);
    return "";
}

bool ComfortOption::Next(const std::string& option, ComfortSettings& s) {
    if (option == "MoveRatio") {
        s.CycleMoveRatio();
    } else if (option == "FingerOffset") {
        s.CycleFingerOffset();
    } else if (option == "Shake") {
        s.CycleShake();
    } else if (option == "Flash") {
        s.CycleFlash();
    } else if (option == "ReducedMotion") {
        s.ReducedMotion = !s.ReducedMotion;
    } else if (option == "HudScale") {
        s.CycleHudScale();
    } else if (option == "StrongOutlines") {
        s.StrongOutlines = !s.StrongOutlines;
    } else if (option == "ShowHitArea") {
        s.ShowHitArea = !s.ShowHitArea;
    } else if (option == "Palette") {
        s.CyclePalette();
    } else {
        return false;
    }
    return true;
}

void ComfortOption::Awake() {
    BaseController::Awake();
    if (!Label) Label = GetComponentInChildren<engine::Text>(true);
    if (!Button_) Button_ = GetComponent<engine::Button>();
    if (engine::Button* button = Button_.get()) {
        engine::Ref<ComfortOption> self(this);
        button->onClick.AddListener([self] {
            if (ComfortOption* o = self.get()) o->Cycle();
        });
    }
    if (Describe(Option, ComfortSettings::Current()).empty())
        engine::Log::Warning("ComfortOption on '" + gameObject()->name + "': unknown option '" + Option + "'");
    Refresh();
}

void ComfortOption::Cycle() {
    if (!Next(Option, ComfortSettings::Current())) return;
    Refresh();
    ComfortLooks::ApplyCurrent();  // a new palette or flash level shows at once
}

void ComfortOption::Refresh() {
    engine::Text* label = Label.get();
    if (!label) return;
    const std::string text = Describe(Option, ComfortSettings::Current());
    label->SetText(text.empty() ? Option + "?" : text);
}

}  // namespace game
