#include "game/match/MatchQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/app/AudioController.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/CameraController.h"
#include "game/match/PlayController.h"
#include "game/match/hazards/Meteorite.h"

namespace game {

game::PlayController* MatchQueries::Play() {
    // Inactive controllers count too: a Play screen may be built before it is shown.
    if (!s_play.IsAlive()) s_play = engine::FindObjectOfType<game::PlayController>(true);
    return s_play.get();
}

bool MatchQueries::IsPlaying() { return IsPlaying(Play()); }

bool MatchQueries::IsPlaying(const game::PlayController* play) {
    return play && play->GameStatus == Game_Status::PLAYING;
}

game::Player* MatchQueries::Player() { return Player::Instance.get(); }

game::MainFighter* MatchQueries::PlayerShip() {
    game::Player* player = Player();
    return player ? player->MainFighter.get() : nullptr;
}

IngameObject* MatchQueries::PlayerTarget() { return PlayerShip(); }

const std::vector<engine::Ref<Character>>* MatchQueries::Enemies() {
    game::PlayController* play = Play();
    return play ? &play->ListEnemy : nullptr;
}

IngameObject* MatchQueries::FindWeakEnemy(bool isRandom) {
    game::PlayController* play = Play();
    return play ? play->FindWeakEnemy(isRandom) : nullptr;
}

bool MatchQueries::IsEnemy(const IngameObject* object) { return dynamic_cast<const Enemy*>(object) != nullptr; }

void MatchQueries::StunEnemy(IngameObject* enemy, float seconds) {
    if (auto* e = dynamic_cast<Enemy*>(enemy)) e->SetStun(seconds);
}

void MatchQueries::ClearMeteorite(IngameObject* meteorite) {
    if (auto* rock = dynamic_cast<Meteorite*>(meteorite)) {
        if (rock->IsDead) return;
        rock->EplosionEff();
        rock->Destruction();
    } else if (meteorite) {
        VornPool::Despawn(meteorite->gameObject());
    }
}

void MatchQueries::ShakeCamera(float force) {
    game::PlayController* play = Play();
    if (!play) return;
    if (game::CameraController* camera = play->CameraController.get()) camera->Shake(force);
}

void MatchQueries::PlaySound(std::string_view path) { AudioController::PlaySound(path); }

MatchHud* MatchQueries::Hud() { return s_hud.get(); }
game::PlayerHud* MatchQueries::PlayerHud() { return s_playerHud.get(); }
MatchResults* MatchQueries::Results() { return s_results.get(); }

void MatchQueries::InstallHud(engine::InterfaceRef<MatchHud> hud) { s_hud = hud; }
void MatchQueries::InstallPlayerHud(engine::InterfaceRef<game::PlayerHud> hud) { s_playerHud = hud; }
void MatchQueries::InstallResults(engine::InterfaceRef<MatchResults> results) { s_results = results; }

}  // namespace game
