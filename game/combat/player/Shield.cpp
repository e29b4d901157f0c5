/*
 * Runs a countdown in _blockTime that ActiveShield starts, Update drains and Hide ends. Both
 * ActiveShield and Hide set the timer and the active flag first and call the ship's
 * RefreshImmortal last, because IsRunning reads those two values. Without a ship the countdown
 * still runs, but nothing is followed or refreshed.
 */
#include "game/combat/player/Shield.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/PercentLabel.h"
#include "game/combat/player/Player.h"

namespace game {

QV_COMPONENT(Shield, BaseController) {
    f.Add("TextValue", &Shield::TextValue).Add("TimeShield", &Shield::TimeShield).Add("Player", &Shield::Player);
}

namespace {
MainFighter* ShipOf(const game::Player* player) { return player ? player->MainFighter.get() : nullptr; }
}  // namespace

void Shield::Awake() {
    if (!Player) Player = GetComponentInParent<game::Player>();
}

bool Shield::IsRunning() const { return _blockTime > 0.0f && gameObject()->activeInHierarchy(); }

void Shield::ActiveShield() {
    // Called on a hidden shield, whose Awake may not have run yet.
    if (!Player) Player = GetComponentInParent<game::Player>();
    MainFighter* ship = ShipOf(Player.get());
    if (ship) transform()->SetPosition(ship->transform()->position());
    gameObject()->SetActive(true);
    _blockTime = TimeShield;
    // No real percent equals -1, so the label is written on every raise, even if it last showed
    // the same number.
    _shownPercent = -1;
    ShowPercent();
    if (ship) ship->RefreshImmortal();
}

void Shield::Hide() {
    if (!Player) Player = GetComponentInParent<game::Player>();
    _blockTime = 0.0f;
    gameObject()->SetActive(false);
    if (MainFighter* ship = ShipOf(Player.get())) ship->RefreshImmortal();
}

void Shield::Update() {
    if (_blockTime <= 0.0f) return;
    if (MainFighter* ship = ShipOf(Player.get())) transform()->SetPosition(ship->transform()->position());
    _blockTime -= engine::Time::deltaTime;
    if (_blockTime <= 0.0f) {
        Hide();
        return;
    }
    ShowPercent();
}

void Shield::ShowPercent() {
    engine::Text* text = TextValue.get();
    if (!text || TimeShield <= 0.0f) return;
    // The cast drops the fraction: with 1.49 of 3 seconds left this gives 49. The text is then
    // touched only when the whole number changes.
    const int percent = static_cast<int>(_blockTime / TimeShield * 100.0f);
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    text->SetText(PercentLabel(percent));
}

}  // namespace game
