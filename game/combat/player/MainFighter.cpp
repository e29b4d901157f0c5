#include "game/combat/player/MainFighter.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TextData.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/HitAreaDot.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerHud.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/player/PowerCore.h"
#include "game/combat/player/Shield.h"
#include "game/match/CameraController.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/pickups/Magnet.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(MainFighter, Character) {
    f.Add("TinyL", &MainFighter::TinyL)
        .Add("TinyR", &MainFighter::TinyR)
        .Add("AuraEffect", &MainFighter::AuraEffect)
        .Add("PlayerMoving", &MainFighter::PlayerMoving)
        .Add("Magnet", &MainFighter::Magnet);
}

namespace {

/// The camera's shake when the ship is destroyed.
constexpr float DEATH_SHAKE = 0.1f;

AudioController* Audio() { return GameController::AudioController.get(); }

/// An effect template spawned unrotated at `at`, beside the rig (so hiding the rig keeps it).
void SpawnEffect(const engine::GameObject* effect, engine::Vector3 at) {
    if (!effect) return;
    const Player* player = MatchQueries::Player();
    engine::Transform* parent = player ? player->transform()->parent() : nullptr;
    engine::Instantiate(effect, at, engine::Quaternion::identity, parent);
}

}  // namespace

void MainFighter::Awake() {
    Character::Awake();
    if (!PlayerMoving) PlayerMoving = GetComponent<game::PlayerMoving>();
    if (!Magnet) Magnet = GetComponentInChildren<game::Magnet>(true);
    if (engine::GameObject* aura = AuraEffect.get()) aura->SetActive(IsAura);
    // The hit area the player may ask to see (comfort settings).
    if (!GetComponent<game::HitAreaDot>()) gameObject()->AddComponent<game::HitAreaDot>();
}

void MainFighter::Start() { BaseController::Start(); }

void MainFighter::Reset() {
    // The base goes first, so the HUD update below reads the new pool. After a part change the rig
    // then writes the old percentage and power level over it and updates the HUD again.
    Character::Reset();
    UpdateUI();
    if (game::Magnet* magnet = Magnet.get()) magnet->SetRange(DataManager::Instance().GetMagnetRange());
    const MainPart* gun = MainParts.size() > 0 ? MainParts[0].get() : nullptr;
    if (MainPart* extra = MainParts.size() > 3 ? MainParts[3].get() : nullptr) {
        // Entry 0's level decides, so it must be written before Reset is called. Without a main
        // gun the extra gun is hidden.
        extra->gameObject()->SetActive(gun && gun->PartLevel >= EXTRA_GUN_LEVEL);
    }
}

bool MainFighter::CoreSkillReady(int id) const {
    const Player* player = MatchQueries::Player();
    if (!player || player->CurrentPowerCore != id || !PowerCore) return false;
    const Part* saved = DataManager::Instance().Record().PlayerProfile.GetPowerCoreInfo(id);
    return saved && saved->Level >= CORE_SKILL_LEVEL;
}

void MainFighter::OnHit(float damage, bool isImpact) {
    game::PowerCore* core = PowerCore.get();
    const float block = core ? core->BlockDamage() : 0.0f;
    if (!IsInsideCamera()) return;
    damage -= block;
    game::PlayController* play = MatchQueries::Play();
    if (damage <= 0.0f || IsImmortal || !MatchQueries::IsPlaying(play)) return;

    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    if (!record.IsFirstTimeOpen) {
        // A skilled core answers the hit instead of letting it land.
        if (CoreSkillReady(PowerCore::BURST) && engine::Random::Range(0, 100) < CORE_PROC_RATE) {
            core->FireBurst();
            return;
        }
        if (CoreSkillReady(PowerCore::LIGHTNING_SHIELD) && engine::Random::Range(0, 100) < CORE_PROC_RATE) {
            core->RaiseShield();
            return;
        }
        if (CoreSkillReady(PowerCore::DAMAGE_BLOCK) && damage >= CurrentHearth && play->IsFirstFatalDamaged) {
            Player* player = MatchQueries::Player();
            if (game::Shield* shield = player ? player->Shield.get() : nullptr) {
                play->IsFirstFatalDamaged = false;
                shield->ActiveShield();
                return;
            }
        }
    }

    // The trainer's keep-alive: the hit lands and shows, but leaves the ship a sliver.
    if (Practice::KeepAlive() && damage >= CurrentHearth - Practice::KEEP_ALIVE_HP)
        damage = std::max(CurrentHearth - Practice::KEEP_ALIVE_HP, 0.0f);
    if (damage > 0.0f) Character::OnHit(damage, isImpact);
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetHPPercent(GetCurrentHpPercentage());
    data.MatchData.IsUndamaged = false;
    data.MatchData.DamagedCount += 1;
    LosePower();
    if (isImpact) SpawnEffect(ImpactEffect.get(), transform()->position());
    if (AudioController* audio = Audio()) {
        audio->PlayOneShot(AUDIO::PLAYER_HIT);
        audio->PlayVibrate();
    }
    ShowHintOnce(record.TutorialInfo.FirstDamaged, TextData::FIRST_DAMAGED);
}

void MainFighter::AddHp(float hp, bool showHpBar) {
    Character::AddHp(hp, showHpBar);
    if (!showHpBar) return;
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetHPPercent(GetCurrentHpPercentage());
}

void MainFighter::Destruction() {
    if (IsInsideCamera()) SpawnEffect(DestructionVFX.get(), transform()->position());
    IsDead = true;
    IsShoot = false;
    if (Player* player = MatchQueries::Player()) player->gameObject()->SetActive(false);
    MatchQueries::ShakeCamera(DEATH_SHAKE);
    game::PlayController* play = MatchQueries::Play();
    if (AudioController* audio = Audio()) {
        audio->PlayDeadVibrate();
        audio->PlayOneShot(AUDIO::PLAYER_DEAD);
    }
    if (MatchQueries::IsPlaying(play)) play->GameOver();
}

void MainFighter::AddBooster(int amount) {
    Character::AddBooster(amount);
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetBoostNum(GetCurrentBooster());
}

void MainFighter::LosePower() {
    SubtractBooster(1);
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetBoostNum(GetCurrentBooster());
}

void MainFighter::TransformToNextBooster() {
    AddBooster(1);
    ShowHintOnce(DataManager::Instance().Record().TutorialInfo.FirstPowerUp, TextData::FIRST_POWERUP);
}

void MainFighter::ShowHintOnce(bool& flag, std::string_view text) {
    // A practice leaves the record's first-time hints for the campaign.
    if (!flag || DataManager::Instance().Record().IsFirstTimeOpen || Practice::TrainerRules()) return;
    game::PlayController* play = MatchQueries::Play();
    if (!MatchQueries::IsPlaying(play)) return;
    if (const MatchHud* hud = MatchQueries::Hud(); hud && hud->IsSpeechVisible()) return;
    flag = false;
    play->PlayTutorial(text);
}

void MainFighter::SetAura(float time) {
    _maxAuraTime = _auraTime = time;
    IsAura = true;
    if (engine::GameObject* aura = AuraEffect.get()) aura->SetActive(true);
    if (PlayerHud* hud = MatchQueries::PlayerHud()) hud->SetAura(time);
}

void MainFighter::Update() {
    if (!IsAura) return;
    _auraTime -= engine::Time::deltaTime;
    if (_auraTime > 0.0f) return;
    // Drops the overshoot: 0.01 s left and a 0.02 s frame give -0.01, stored as 0. Clearing IsAura
    // makes later frames return at the top, so the ending runs once.
    _auraTime = 0.0f;
    IsAura = false;
    if (engine::GameObject* aura = AuraEffect.get()) aura->SetActive(false);
}

void MainFighter::UpdateUI() {
    PlayerHud* hud = MatchQueries::PlayerHud();
    if (!hud) return;
    hud->SetHPPercent(GetCurrentHpPercentage());
    hud->SetBoostNum(GetCurrentBooster());
}

void MainFighter::OnWin() {
    if (game::PlayerMoving* moving = PlayerMoving.get()) moving->SetAnim("fly");
    // InBack first pulls the ship slightly back, then speeds it up to y = 8 within 0.8 s.
    engine::DOMoveY(transform(), 8.0f, 0.8f).SetEase(engine::Ease::InBack);
}

void MainFighter::RefreshImmortal() {
    const game::PowerCore* core = PowerCore.get();
    const Player* player = MatchQueries::Player();
    const game::Shield* shield = player ? player->Shield.get() : nullptr;
    IsImmortal = (core && core->IsShieldRunning()) || (shield && shield->IsRunning());
}

}  // namespace game
