// ComfortLooks: what the display options of ComfortSettings change in the art itself. A
// colour-blind palette recolours the enemy's shots, the pickups and the warnings; the flash
// setting tones down the large flashes (the flash and white-hot fireballs of explosions and
// boss deaths, the clearer's wave) and the ship's hit flash. Each affected sprite is given a look
// (engine::Sprite::drawnAs and drawnAlpha), so every renderer, interface image and particle that draws it draws the
// look, and nothing a match computes ever sees a difference.
//
// A palette's look of a sprite is a copy whose pixels have their hue moved by the sprite's
// role (a HueShift); value and saturation stay, so white-hot cores, dark rims and outlines —
// which carry the contrast against the background — keep it. The shifts were chosen by
// simulating each vision (see the palette test) so that what a player must tell apart stays
// apart: the enemy's shots from the player's and from the ground, the pickup kinds from each
// other, the warnings from the ground.
//
// What must stay true: Apply() with the STANDARD palette and flashes ON leaves every sprite
// drawn as authored; a look is made once per sprite and palette and lives as long as the
// process (sprites may point at it until then).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/app/ComfortSettings.h"

namespace engine {
struct Sprite;
}

namespace game {

/// What a recoloured sprite shows, which decides its colour in each palette.
enum class ArtRole { ENEMY_SHOT, WARNING, POWER_UP, REPAIR, SUPER, HEALTH };

/// A hue move: hues near `From` go to `To`, their spread round `From` scaled by `Squeeze`
/// (below 1 draws a family of hues together). Degrees.
struct HueShift {
    float From = 0.0f;
    float To = 0.0f;
    float Squeeze = 1.0f;
    bool operator==(const HueShift&) const = default;
    /// The hue `hue` moves to, in [0, 360).
    float Apply(float hue) const;
};

class ComfortLooks {
public:
    /// The art each role covers, by resource path.
    struct Entry {
        const char* Path;
        ArtRole Role;
    };
    static const std::vector<Entry>& RecolouredArt();
    /// The flashes the flash setting tones down, by resource path.
    static const std::vector<std::string>& FlashArt();

    /// The move of `role` in `palette` (no move in STANDARD).
    static HueShift Shift(ColourPalette palette, ArtRole role);
    /// The opacity a flash sprite keeps at `level`; the clearer's wave and the fireballs of
    /// explosions never go quite away.
    static float FlashAlpha(const std::string& path, EffectLevel level);

    /// Gives every listed sprite of the current resources the look of `settings` (loading a
    /// sprite only when it needs a look), and takes the looks away where none is needed.
    static void Apply(const ComfortSettings& settings);
    /// Apply(ComfortSettings::Current()).
    static void ApplyCurrent();

    /// `colour` as `palette` draws the art of `role` (a text or tint beside that art).
    static engine::Color Recolour(engine::Color colour, ColourPalette palette, ArtRole role);

    /// A recoloured copy of `source` by `shift`: a texture of its own, the same size, pivot,
    /// density and border. Kept for the process; the same source and shift give the same copy.
    static const engine::Sprite* Recoloured(const engine::Sprite& source, const HueShift& shift);
};

}  // namespace game
