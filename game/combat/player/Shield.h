// Shield: the timed shield over the player's ship, raised by the SHIELD booster, by a
// revive and by the aqua core's save of a fatal hit. While it runs (TimeShield seconds
// of game time, 3 by default) it follows the ship, shows its remaining percent and the
// ship is immortal.
//
// What must stay true: raising it again restarts the full time; when it ends the ship
// is immortal only if another shield still runs.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Text;
}

namespace game {

class Player;

class Shield : public BaseController {
public:
    /// Shows the remaining percent (optional).
    engine::Ref<engine::Text> TextValue;
    /// Seconds the shield lasts.
    float TimeShield = 3.0f;
    float _blockTime = 0.0f;
    /// The rig it protects; found when not authored.
    engine::Ref<game::Player> Player;

    void Awake() override;
    /// Follows the ship and counts down.
    void Update() override;

    /// Places the shield on the ship, shows it and makes the ship immortal for TimeShield.
    void ActiveShield();
    /// Hides it at once (a reassembly); the ship's immortality is recomputed.
    void Hide();
    /// True while it runs and shows.
    bool IsRunning() const;

private:
    void ShowPercent();
    int _shownPercent = -1;
};

}  // namespace game
