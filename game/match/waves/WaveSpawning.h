// WaveSpawning: the building blocks both wave drivers (the campaign's LevelController
// and the endless EndlessController) put waves together from — one enemy sent onto a
// wave's flight path, the bomb salvo's warning markers and launch points, and one bomb
// rocket launched at a level.
//
// What must stay true: markers show and rockets launch only while the match is PLAYING;
// a fence pair (an enemy with a static-lightning weapon) keeps its path and is turned
// over instead of mirrored; every enemy sent joins PlayController.ListEnemy.
#pragma once

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Character;
struct EnemyWaves;

/// Sends one enemy of `wave` onto `path` (an object carrying a WaveLine) at `level`, as a
/// child of `parent`; null when the wave's template has no Enemy on its root.
game::Character* SpawnWaveEnemy(const EnemyWaves& wave, const engine::GameObject* path, int level,
                                engine::Transform* parent);
/// Shows warning marker `index` at x = posX (keeping its y); only while PLAYING.
void ShowWarningMarker(int index, float posX);
/// Hides warning marker `index`.
void HideWarningMarker(int index);
/// A launch point just above the screen, at a random x inside it.
engine::Vector3 RocketLaunchPoint();
/// Launches one `prototype` bomb rocket at `pos` with `level`, under `parent`; only while PLAYING.
void LaunchBombRocket(const engine::GameObject* prototype, engine::Transform* parent, engine::Vector3 pos, int level);

}  // namespace game
