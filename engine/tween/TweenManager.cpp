#include "engine/tween/TweenManager.h"
namespace engine {
TweenManager::TweenManager() { s_current = this; }
TweenManager::~TweenManager() { if (s_current == this) s_current = nullptr; }
void TweenManager::Update(float, float) {}
}  // namespace engine
