// ComfortSettings: the player's touch, readability and comfort choices — how far the ship
// travels for the finger's travel, how high above the finger it flies, how much the screen
// shakes and flashes, reduced motion in menus, the HUD's scale, stronger shot outlines, the
// ship's hit area shown as a dot, and a colour-blind palette. They live in a file of their
// own in the user's settings folder (FILE_NAME under engine::Application::configPath()), so
// the saved record stays exactly the document the game defines.
//
// What must stay true: every option only changes what is drawn or how a finger maps to a
// destination; none changes what a match computes from the same input (a shake switched
// off still draws its random numbers). A file that cannot be read is reported, kept aside
// (never written over) and the defaults are used; every value read is one of the choices.
#pragma once

#include <array>
#include <string>

namespace game {

/// How strongly an effect is shown.
enum class EffectLevel { ON = 0, REDUCED = 1, OFF = 2 };

/// The colours enemy shots, pickups and warnings are drawn in.
enum class ColourPalette { STANDARD = 0, PROTAN = 1, DEUTAN = 2, TRITAN = 3 };

struct ComfortSettings {
    static constexpr const char* FILE_NAME = "comfort.json";
    /// The ship's travel for one unit of the finger's travel (relative drag).
    static constexpr std::array<float, 4> MOVE_RATIOS{1.0f, 1.25f, 1.5f, 2.0f};
    /// How far above the finger the ship flies (world units, the other mode).
    static constexpr std::array<float, 4> FINGER_OFFSETS{1.0f, 1.5f, 2.0f, 0.0f};
    static constexpr std::array<float, 3> HUD_SCALES{1.0f, 1.25f, 1.5f};
    /// The share of a shake or flash left at each level (ON, REDUCED, OFF).
    static constexpr std::array<float, 3> EFFECT_FACTORS{1.0f, 0.35f, 0.0f};

    float MoveRatio = 1.0f;
    float FingerOffset = 1.0f;
    EffectLevel Shake = EffectLevel::ON;
    EffectLevel Flash = EffectLevel::ON;
    bool ReducedMotion = false;
    float HudScale = 1.0f;
    bool StrongOutlines = false;
    bool ShowHitArea = false;
    ColourPalette Palette = ColourPalette::STANDARD;

    /// The settings in force for this run.
    static ComfortSettings& Current();
    /// The file in the user's settings folder ("" when the run has no settings folder).
    static std::string FilePath();

    /// Reads `path` into a new record. A missing file gives the defaults without an error;
    /// anything else wrong gives the defaults and a reason in `error`.
    static ComfortSettings Load(const std::string& path, std::string* error);
    /// Writes to `path` (through a temporary file, so a crash never leaves half a file).
    /// False, with a reason, when it cannot.
    bool Save(const std::string& path, std::string* error) const;

    /// Reads Current() from FilePath(); a broken file is moved aside as FILE_NAME + ".broken"
    /// and reported to the log. Without a settings folder nothing changes.
    static void LoadCurrent();
    /// Writes Current() to FilePath(); a failure goes to the log. Without a settings
    /// folder nothing is written and the answer is false.
    static bool SaveCurrent();

    float ShakeFactor() const { return EFFECT_FACTORS[static_cast<int>(Shake)]; }
    float FlashFactor() const { return EFFECT_FACTORS[static_cast<int>(Flash)]; }

    /// The next choice of each option, wrapping round (the settings dialog's buttons).
    void CycleMoveRatio();
    void CycleFingerOffset();
    void CycleHudScale();
    void CycleShake() { Shake = static_cast<EffectLevel>((static_cast<int>(Shake) + 1) % 3); }
    void CycleFlash() { Flash = static_cast<EffectLevel>((static_cast<int>(Flash) + 1) % 3); }
    void CyclePalette() { Palette = static_cast<ColourPalette>((static_cast<int>(Palette) + 1) % 4); }

    bool operator==(const ComfortSettings&) const = default;
};

/// The labels the settings dialog shows ("ON", "REDUCED", "OFF"; "STANDARD", "RED-WEAK" …).
const char* EffectLevelName(EffectLevel level);
const char* PaletteName(ColourPalette palette);

}  // namespace game
