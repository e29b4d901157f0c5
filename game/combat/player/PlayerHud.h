// PlayerHud: what the player's ship shows on the in-play HUD — hit-point percent, power
// pips, super-mode time, the pilot avatar, and the power core's kind and reload. The
// ship pushes these values; the HUD implements this interface and installs itself while
// it lives (MatchQueries::InstallPlayerHud; reached as MatchQueries::PlayerHud()).
// Until a HUD is installed the ship's calls show nothing (and cost nothing).
//
// What must stay true: the ship never assumes a HUD exists; an implementation is an
// engine Object, so one that is destroyed reads as none.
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
};

}  // namespace game
