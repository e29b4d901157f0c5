// PlayerHud: what the player's ship shows on the in-play HUD — hit-point percent, power
// pips, super-mode time, the pilot avatar, and the power core's kind and reload. The
// ship pushes these values; the HUD implements this interface and installs itself while
// it lives. Until a HUD is installed the ship's calls show nothing (and cost nothing).
//
// What must stay true: the ship never assumes a HUD exists; an implementation that
// goes away uninstalls itself (Install(nullptr)) before it is destroyed.
#pragma once

namespace game {

class PlayerHud {
public:
    virtual ~PlayerHud() = default;

    /// The hit-point gauge, 0 to 100.
    virtual void SetHPPercent(float percent) = 0;
    /// The power pips, 0 to 6.
    virtual void SetBoostNum(int num) = 0;
    /// Super mode started for `time` seconds of game time.
    virtual void SetAura(float time) = 0;
    /// The pilot avatar of main ship `id`.
    virtual void UpdateAvatar(int id) = 0;
    /// The skill button's picture for power core `id`.
    virtual void SetBuffType(int id) = 0;
    /// The skill's reload fraction (0 ready; may exceed 1 right after a long cool-down starts).
    virtual void SetSkillCooldownTime(float time) = 0;

    /// The HUD in use, or null.
    static PlayerHud* Current() { return s_current; }
    /// Installs `hud` (null uninstalls).
    static void Install(PlayerHud* hud) { s_current = hud; }

private:
    static inline PlayerHud* s_current = nullptr;
};

}  // namespace game
