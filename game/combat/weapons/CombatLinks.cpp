/*
 * Answers the weapons' questions by looking up the live match on each call: the play controller,
 * the player instance or the audio controller is fetched anew, tested for null and only then
 * asked. No pointer is cached here, so a call between matches gets the empty answer. What counts
 * as an enemy is settled by the object's dynamic type, not by tag or layer.
 */
#include "game/combat/weapons/CombatLinks.h"

#include "engine/core/GameObject.h"
#include "game/app/AudioController.h"
#include "game/app/GameController.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/CameraController.h"
#include "game/match/PlayController.h"

namespace game {

// Points into the controller's own list, not a copy: use it at once and do not keep it beyond the
// controller's life.
const std::vector<engine::Ref<Character>>* CombatLinks::Enemies() {
    game::PlayController* play = BaseController::PlayController();
    return play ? &play->ListEnemy : nullptr;
}

IngameObject* CombatLinks::FindWeakEnemy(bool isRandom) {
    game::PlayController* play = BaseController::PlayController();
    return play ? play->FindWeakEnemy(isRandom) : nullptr;
}

IngameObject* CombatLinks::PlayerShip() {
    game::Player* player = Player::Instance.get();
    return player ? player->MainFighter.get() : nullptr;
}

// A null object is simply not an enemy, because the cast of null yields null.
bool CombatLinks::IsEnemy(const IngameObject* object) { return dynamic_cast<const Enemy*>(object) != nullptr; }

void CombatLinks::StunEnemy(IngameObject* enemy, float seconds) {
    if (auto* e = dynamic_cast<Enemy*>(enemy)) e->SetStun(seconds);
}

bool CombatLinks::IsPlaying() {
    const game::PlayController* play = BaseController::PlayController();
    return play && play->GameStatus == PlayController::Game_Status::PLAYING;
}

void CombatLinks::ShakeCamera(float force) {
    game::PlayController* play = BaseController::PlayController();
    if (!play) return;
    if (game::CameraController* camera = play->CameraController.get()) camera->Shake(force);
}

void CombatLinks::PlaySound(std::string_view path) {
    if (game::AudioController* audio = GameController::AudioController.get()) audio->PlayOneShot(path);
}

void CombatLinks::ClearMeteorite(IngameObject* meteorite) {
    if (meteorite) VornPool::Despawn(meteorite->gameObject());
}

}  // namespace game
