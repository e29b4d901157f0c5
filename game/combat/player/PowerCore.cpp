#include "game/combat/player/PowerCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "game/combat/Character.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/PercentLabel.h"
#include "game/combat/player/PlayerHud.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(PowerCore, MainPart) {
    f.Add("EffectBuff", &PowerCore::EffectBuff)
        .Add("Shield", &PowerCore::Shield)
        .Add("TextPerCent", &PowerCore::TextPerCent)
        .Add("Id", &PowerCore::Id);
}

// Level 0 already includes one increase: a base of 10 with an increase of 2 gives 12 at level 0
// and 30 at level 9.
float PowerCore::V1() const { return PartInfo.Value1 + PartInfo.IncreaseValue1 * static_cast<float>(PartLevel + 1); }
float PowerCore::V2() const { return PartInfo.Value2 + PartInfo.IncreaseValue2 * static_cast<float>(PartLevel + 1); }
float PowerCore::V3() const { return PartInfo.Value3 - PartInfo.IncreaseValue3 * static_cast<float>(PartLevel + 1); }

float PowerCore::BlockDamage() const { return Id == DAMAGE_BLOCK ? V2() : 0.0f; }

float PowerCore::CooldownFraction() const {
    const float total = V3();
    // Divides by the raw V3, not the MIN_COOLDOWN floor: with V3 at 8 the cool-down starts at 10
    // and the fraction at 1.25.
    if (total > 0.0f) return _cooldownTime / total;
    return _cooldownTime > 0.0f ? 1.0f : 0.0f;
}

void PowerCore::Setup(game::Character* character) {
    MainPart::Setup(character);
    // A reassembly keeps a running shield (the timers belong to the core, not the ship).
    if (!IsShieldRunning()) {
        if (engine::GameObject* shield = Shield.get()) shield->SetActive(false);
        if (engine::Text* text = TextPerCent.get()) text->gameObject()->SetActive(false);
    }
}

bool PowerCore::ActiveSkill() {
    if (_cooldownTime > 0.0f) return false;
    engine::Time::timeScale = 1.0f;
    _cooldownTime = std::max(V3(), MIN_COOLDOWN);
    if (const engine::GameObject* effect = EffectBuff.get())
        engine::Instantiate(effect, transform()->position(), engine::Quaternion::identity, transform()->parent());
    switch (Id) {
        case REGENERATION:
            if (game::Character* ship = Character.get()) ship->AddPercentHp(V2(), true);
            break;
        case BURST:
            FireBurst();
            break;
        case LIGHTNING_SHIELD:
            RaiseShield();
            break;
        default:
            break;
    }
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetSkillCooldownTime(CooldownFraction());
    return true;
}

void PowerCore::FireBurst() {
    if (game::CharacterShooting* weapon = CharacterShooting.get()) weapon->ActiveShoot();
}

void PowerCore::RaiseShield() {
    // Sets the time rather than adding to it, so raising the shield again while it runs restarts
    // it at V2.
    _blockTime = V2();
    if (_blockTime <= 0.0f) return;
    if (engine::GameObject* shield = Shield.get()) shield->SetActive(true);
    if (engine::Text* text = TextPerCent.get()) text->gameObject()->SetActive(true);
    // No real percentage is -1, so the next ShowPercent is sure to write the text even if the last
    // shield ended on the same number.
    _shownPercent = -1;
    ShowPercent(_blockTime, _blockTime);
    if (auto* ship = dynamic_cast<MainFighter*>(Character.get())) ship->RefreshImmortal();
}

void PowerCore::EndShield() {
    _blockTime = 0.0f;
    if (engine::GameObject* shield = Shield.get()) shield->SetActive(false);
    if (engine::Text* text = TextPerCent.get()) text->gameObject()->SetActive(false);
    if (auto* ship = dynamic_cast<MainFighter*>(Character.get())) ship->RefreshImmortal();
}

void PowerCore::ShowPercent(float remaining, float total) {
    engine::Text* text = TextPerCent.get();
    if (!text || total <= 0.0f) return;
    // Truncates: 2.5 of 4 seconds left shows 62. The text is rewritten only when this whole number
    // changes, not every frame.
    const int percent = static_cast<int>(remaining / total * 100.0f);
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    text->SetText(PercentLabel(percent));
}

void PowerCore::Update() {
    MainPart::Update();
    const float dt = engine::Time::deltaTime;
    if (_cooldownTime > 0.0f) {
        _cooldownTime = std::max(0.0f, _cooldownTime - dt);
        if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetSkillCooldownTime(CooldownFraction());
    }
    if (_blockTime > 0.0f) {
        _blockTime -= dt;
        if (_blockTime <= 0.0f) {
            EndShield();
        } else {
            ShowPercent(_blockTime, V2());
        }
    }
    // Regeneration: 1 % a second, counted in physics steps so slow motion
    // does not starve it; a frozen match (time scale 0) does not heal.
    if (Id == REGENERATION && engine::Time::timeScale > 0.0f) {
        game::Character* ship = Character.get();
        if (ship && !ship->IsDead && PartLevel >= MainFighter::CORE_SKILL_LEVEL) {
            _1Second += engine::Time::fixedDeltaTime;
            if (_1Second >= 1.0f) {
                _1Second = 0.0f;
                ship->AddPercentHp(1.0f, false);
            }
        }
    }
}

}  // namespace game
