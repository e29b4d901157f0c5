#include "game/bosses/Boss3Stage0.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TextData.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/projectiles/LaserRenderer.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"

namespace game {

QV_COMPONENT(Boss3Stage0, Boss) { f.Add("LaserRenderer", &Boss3Stage0::LaserRenderer); }

/// Name of the bone the beam leaves from.
const char* const Boss3Stage0::LASER_BONE = "laser";

void Boss3Stage0::Start() {
    Boss::Start();
    IsShoot = false;
    // _laserBone stays null without a valid body or a bone of that name; the beam's start is then
    // left where it stands.
    if (const engine::SkeletonAnimation* body = SkeletonBody.get(); body && body->valid())
        _laserBone = body->skeleton()->FindBone(LASER_BONE);
    ShowLaser(false);
    StartCoroutine(Entrance());
    StartCoroutine(Speech());
}

/// Seconds of held fire before the reveal.
const float Boss3Stage0::ENTRANCE_TIME = 3.0f;
/// Seconds from the reveal to the beam, from the beam to the hit, and of the slow-down after it.
const float Boss3Stage0::LASER_DELAY = 11.0f;
const float Boss3Stage0::LASER_CHARGE_TIME = 1.0f;
const float Boss3Stage0::LASER_HIT_TIME = 0.5f;
const float Boss3Stage0::LASER_TIME_SCALE = 0.3f;
/// Seconds before the laser fires again at a ship that came through.
const float Boss3Stage0::LASER_RETRY_TIME = 3.0f;

engine::Routine Boss3Stage0::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id : {1, 4, 5}) AppearMainPart(id);
    co_await engine::WaitForSeconds(LASER_DELAY);
    for (;;) {
        ShowLaser(true);
        AudioController::PlaySound(AUDIO::BOSS_LASER);
        co_await engine::WaitForSeconds(LASER_CHARGE_TIME);
        const bool playing = MatchQueries::IsPlaying();
        LaserHit();
        if (playing) engine::Time::timeScale = LASER_TIME_SCALE;
        co_await engine::WaitForSeconds(LASER_HIT_TIME);
        if (playing) engine::Time::timeScale = 1.0f;
        ShowLaser(false);
        const game::MainFighter* ship = MatchQueries::PlayerShip();
        if (!ship || ship->IsDead || !MatchQueries::IsPlaying()) co_return;
        co_await engine::WaitForSeconds(LASER_RETRY_TIME);
    }
}

/// Real seconds from the start to the warning line, and how long it shows.
const float Boss3Stage0::SPEECH_DELAY = 8.0f;
const float Boss3Stage0::SPEECH_TIME = 5.0f;

engine::Routine Boss3Stage0::Speech() {
    co_await engine::WaitForSecondsRealtime(SPEECH_DELAY);
    if (MatchHud* hud = MatchQueries::Hud()) {
        hud->ShowSpeech(TextData::GUIDE2, false, false, true);
        _speaking = true;
    }
    co_await engine::WaitForSecondsRealtime(SPEECH_TIME);
    if (MatchHud* hud = MatchQueries::Hud(); hud && _speaking) hud->HideSpeech();
    _speaking = false;
}

/// The laser's hit on the ship.
const float Boss3Stage0::LASER_DAMAGE = 1000.0f;

bool Boss3Stage0::LaserHit() {
    game::MainFighter* ship = MatchQueries::PlayerShip();
    if (!ship || ship->IsDead) return false;
    const float before = ship->CurrentHearth;
    ship->OnHit(LASER_DAMAGE, false);
    return ship->IsDead || ship->CurrentHearth < before;
}

void Boss3Stage0::Destruction() {
    if (_speaking) {
        if (MatchHud* hud = MatchQueries::Hud()) hud->HideSpeech();
        _speaking = false;
    }
    ShowLaser(false);
    Boss::Destruction();
}

bool Boss3Stage0::IsLaserOn() const {
    const game::LaserRenderer* laser = LaserRenderer.get();
    return laser && laser->gameObject()->activeSelf();
}

void Boss3Stage0::ShowLaser(bool shown) {
    game::LaserRenderer* laser = LaserRenderer.get();
    if (!laser) return;
    // Aimed before it is activated, so the beam does not appear at its previous ends.
    if (shown) AimLaser();
    laser->gameObject()->SetActive(shown);
}

void Boss3Stage0::LateUpdate() {
    Boss::LateUpdate();
    if (IsLaserOn()) AimLaser();
}

void Boss3Stage0::AimLaser() {
    game::LaserRenderer* laser = LaserRenderer.get();
    if (!laser) return;
    if (engine::Transform* start = laser->LaserStart.get()) {
        const engine::SkeletonAnimation* body = SkeletonBody.get();
        if (body && _laserBone) start->SetPosition(body->BoneWorldPosition(*_laserBone));
    }
    // The beam strikes the ship while there is one to strike; after that it holds its aim.
    const game::MainFighter* ship = MatchQueries::PlayerShip();
    engine::Transform* hit = laser->LaserHit.get();
    if (hit && ship && !ship->IsDead && ship->gameObject()->activeInHierarchy())
        hit->SetPosition(ship->transform()->position());
}

}  // namespace game
