#include "game/app/ComfortLooks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace game {

namespace {

// Source hues of the authored art (degrees): the enemy's warm family runs from magenta
// (about 312) through red (0) to orange (26); warnings from red (0) to amber (40); the
// power-up is cyan (183), the repair green (139), the super violet (272), the gauge green.
constexpr float ENEMY_HUES = 345.0f;
constexpr float WARNING_HUES = 20.0f;
constexpr float POWER_UP_HUE = 183.0f;
constexpr float REPAIR_HUE = 139.0f;
constexpr float SUPER_HUE = 272.0f;

// The moves, by palette. Red-weak and green-weak vision keep the blue–yellow axis and
// lightness, so the enemy's family is drawn together into red-orange (seen as amber, far
// from the player's cyan; its magenta would otherwise read as the player's blue shots),
// warnings go amber-yellow (seen bright), and the pickups spread over sky blue, mint and
// blue-violet round the gold coin. Blue-weak vision keeps the red–cyan axis, so there the
// enemy's shots and the warnings stay as drawn (turning their amber parts red would only
// darken them below the contrast bar) and the pickups, whose cyan and green merge there,
// become violet-blue, cyan and pink. (Red-weak and green-weak players confuse the same
// pairs here, so the same moves serve both.)
struct PaletteShifts {
    HueShift Enemy, Warning, PowerUp, Repair, Super, Health;
};
const PaletteShifts PROTAN{{ENEMY_HUES, 15.0f, 0.3f},  {WARNING_HUES, 50.0f, 0.5f}, {POWER_UP_HUE, 200.0f, 1.0f},
                           {REPAIR_HUE, 170.0f, 1.0f}, {SUPER_HUE, 240.0f, 1.0f},   {REPAIR_HUE, 200.0f, 1.0f}};
const PaletteShifts DEUTAN{{ENEMY_HUES, 15.0f, 0.3f},  {WARNING_HUES, 50.0f, 0.5f}, {POWER_UP_HUE, 200.0f, 1.0f},
                           {REPAIR_HUE, 170.0f, 1.0f}, {SUPER_HUE, 240.0f, 1.0f},   {REPAIR_HUE, 200.0f, 1.0f}};
const PaletteShifts TRITAN{{ENEMY_HUES, ENEMY_HUES, 1.0f}, {WARNING_HUES, WARNING_HUES, 1.0f},
                           {POWER_UP_HUE, 260.0f, 1.0f},   {REPAIR_HUE, 180.0f, 1.0f},
                           {SUPER_HUE, 330.0f, 1.0f},      {REPAIR_HUE, REPAIR_HUE, 1.0f}};

/// Share of a flash kept by the clearer's wave when flashes are off (it shows the reach of
/// the player's own weapon), and by an explosion's fireballs (the blast keeps its body; its
/// white-hot glow is what dims).
constexpr float CLEAR_WAVE_FLOOR = 0.25f;
constexpr float FIREBALL_FLOOR = 0.1f;
constexpr const char* CLEAR_WAVE = "art/effects/clear_wave";
constexpr const char* FIREBALLS[] = {"art/effects/fireball_1", "art/effects/fireball_2"};

float Wrap(float degrees) {
    float h = std::fmod(degrees, 360.0f);
    return h < 0.0f ? h + 360.0f : h;
}

/// Straight-alpha ARGB pixel → hue (degrees), saturation and value (0..1) and back.
void ToHsv(uint32_t p, float& h, float& s, float& v) {
    const float r = static_cast<float>((p >> 16) & 0xFF) / 255.0f, g = static_cast<float>((p >> 8) & 0xFF) / 255.0f,
                b = static_cast<float>(p & 0xFF) / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    v = hi;
    s = hi > 0.0f ? d / hi : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
    } else if (hi == r) {
        h = 60.0f * std::fmod((g - b) / d, 6.0f);
    } else if (hi == g) {
        h = 60.0f * ((b - r) / d + 2.0f);
    } else {
        h = 60.0f * ((r - g) / d + 4.0f);
    }
    h = Wrap(h);
}

uint32_t FromHsv(uint32_t alpha, float h, float s, float v) {
    const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h / 60.0f) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    auto byte = [m](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f + m, 0.0f, 1.0f) * 255.0f)); };
    return alpha | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

/// The looks made so far, by source picture and move; never freed (sprites point at them).
struct Made {
    std::unique_ptr<engine::Texture> Texture;
    std::unique_ptr<engine::Sprite> Sprite;
};
using MadeKey = std::tuple<const engine::Texture*, uint32_t, int, int, int, int, float, float, float>;
std::map<MadeKey, Made>& MadeLooks() {
    static std::map<MadeKey, Made> made;
    return made;
}

/// Paths given a look in the current resources (so that going back to the authored look
/// touches only them).
std::set<std::string>& Touched() {
    static std::set<std::string> touched;
    return touched;
}

}  // namespace

float HueShift::Apply(float hue) const {
    float away = Wrap(hue - From);
    if (away > 180.0f) away -= 360.0f;
    return Wrap(To + away * Squeeze);
}

const std::vector<ComfortLooks::Entry>& ComfortLooks::RecolouredArt() {
    static const std::vector<Entry> art = {
        {"art/enemybullets/bigbullet", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/blade_orange", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/bomb_rocket", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/fence", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/fence_2", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/flame", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/flame_puff", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/fuse_bomb", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/laser_beam", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/laser_start", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/needle_magenta", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/needle_orange", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/needle_red", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_l_magenta", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_l_orange", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_l_red", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_m_magenta", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_m_orange", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_m_red", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_s_magenta", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_s_orange", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/round_s_red", ArtRole::ENEMY_SHOT},
        {"art/enemybullets/bomb_warning", ArtRole::WARNING},
        {"art/enemybullets/laser_warning", ArtRole::WARNING},
        {"art/hud/warning_band", ArtRole::WARNING},
        {"art/hud/warning_sign", ArtRole::WARNING},
        {"art/hud/hazard_stripes", ArtRole::WARNING},
        {"art/pickups/powerup", ArtRole::POWER_UP},
        {"art/pickups/halo_cyan", ArtRole::POWER_UP},
        {"art/pickups/regen", ArtRole::REPAIR},
        {"art/pickups/halo_green", ArtRole::REPAIR},
        {"art/pickups/aura", ArtRole::SUPER},
        {"art/pickups/halo_violet", ArtRole::SUPER},
        {"art/hud/gauge_fill", ArtRole::HEALTH},
    };
    return art;
}

const std::vector<std::string>& ComfortLooks::FlashArt() {
    // Explosions and boss deaths (the white flash and the white-hot fireballs), the ship's
    // hit flash, the clearer's wave.
    static const std::vector<std::string> art = {"art/effects/flash", FIREBALLS[0], FIREBALLS[1], "art/effects/impact",
                                                 CLEAR_WAVE};
    return art;
}

HueShift ComfortLooks::Shift(ColourPalette palette, ArtRole role) {
    const PaletteShifts* shifts = palette == ColourPalette::PROTAN   ? &PROTAN
                                  : palette == ColourPalette::DEUTAN ? &DEUTAN
                                  : palette == ColourPalette::TRITAN ? &TRITAN
                                                                     : nullptr;
    if (!shifts) return {};
    switch (role) {
        case ArtRole::ENEMY_SHOT:
            return shifts->Enemy;
        case ArtRole::WARNING:
            return shifts->Warning;
        case ArtRole::POWER_UP:
            return shifts->PowerUp;
        case ArtRole::REPAIR:
            return shifts->Repair;
        case ArtRole::SUPER:
            return shifts->Super;
        case ArtRole::HEALTH:
            return shifts->Health;
    }
    return {};
}

float ComfortLooks::FlashAlpha(const std::string& path, EffectLevel level) {
    const float share = ComfortSettings::EFFECT_FACTORS[static_cast<int>(level)];
    if (path == CLEAR_WAVE) return std::max(share, CLEAR_WAVE_FLOOR);
    if (path == FIREBALLS[0] || path == FIREBALLS[1]) return std::max(share, FIREBALL_FLOOR);
    return share;
}

const engine::Sprite* ComfortLooks::Recoloured(const engine::Sprite& source, const HueShift& shift) {
    const engine::Texture* page = source.texture;
    if (!page || !page->surface() || source.rect.width <= 0 || source.rect.height <= 0) return nullptr;
    const engine::IntRect& r = source.rect;
    const MadeKey key{page, page->version(), r.x, r.y, r.width, r.height, shift.From, shift.To, shift.Squeeze};
    auto& made = MadeLooks();
    if (auto it = made.find(key); it != made.end()) return it->second.Sprite.get();

    auto texture = std::make_unique<engine::Texture>(r.width, r.height, source.name + " (look)");
    SDL_Surface* from = page->surface();
    SDL_Surface* to = texture->surface();
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    for (int y = 0; y < r.height; ++y) {
        const auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + (r.y + y) * from->pitch) +
            r.x;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < r.width; ++x) {
            const uint32_t p = in[x];
            float h, s, v;
            ToHsv(p, h, s, v);
            out[x] = s > 0.0f ? FromHsv(p & 0xFF000000u, shift.Apply(h), s, v) : p;
        }
    }
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
    texture->MarkChanged();

    auto sprite = std::make_unique<engine::Sprite>(source);
    sprite->name = source.name + " (look)";
    sprite->texture = texture.get();
    sprite->rect = {0, 0, r.width, r.height};
    sprite->drawnAs = nullptr;
    sprite->drawnAlpha = 1.0f;
    const engine::Sprite* look = sprite.get();
    made.emplace(key, Made{std::move(texture), std::move(sprite)});
    return look;
}

engine::Color ComfortLooks::Recolour(engine::Color colour, ColourPalette palette, ArtRole role) {
    const auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    const uint32_t p = (byte(colour.r) << 16) | (byte(colour.g) << 8) | byte(colour.b);
    const HueShift shift = Shift(palette, role);
    float h, s, v;
    ToHsv(p, h, s, v);
    if (s <= 0.0f || (shift.From == shift.To && shift.Squeeze == 1.0f)) return colour;
    const uint32_t q = FromHsv(0, shift.Apply(h), s, v);
    return engine::Color(static_cast<float>((q >> 16) & 0xFF) / 255.0f, static_cast<float>((q >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(q & 0xFF) / 255.0f, colour.a);
}

void ComfortLooks::Apply(const ComfortSettings& settings) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return;
    static const engine::Resources* lastResources = nullptr;
    if (resources != lastResources) Touched().clear();  // new resources start as authored
    lastResources = resources;

    const bool recolour = settings.Palette != ColourPalette::STANDARD;
    for (const Entry& e : RecolouredArt()) {
        const bool touched = Touched().count(e.Path) > 0;
        if (!recolour && !touched) continue;  // as authored already: not even loaded for it
        engine::Sprite* sprite = resources->Get<engine::Sprite>(e.Path);
        if (!sprite) continue;
        const HueShift shift = Shift(settings.Palette, e.Role);
        const bool moves = shift.From != shift.To || shift.Squeeze != 1.0f;
        sprite->drawnAs = recolour && moves ? Recoloured(*sprite, shift) : nullptr;
        if (recolour) Touched().insert(e.Path);
    }
    for (const std::string& path : FlashArt()) {
        const float alpha = FlashAlpha(path, settings.Flash);
        const bool touched = Touched().count(path) > 0;
        if (alpha >= 1.0f && !touched) continue;
        engine::Sprite* sprite = resources->Get<engine::Sprite>(path);
        if (!sprite) continue;
        sprite->drawnAlpha = alpha;
        if (alpha < 1.0f) Touched().insert(path);
    }
}

void ComfortLooks::ApplyCurrent() { Apply(ComfortSettings::Current()); }

}  // namespace game
