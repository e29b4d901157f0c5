/*
 * Forwards each bulk control to the current TweenManager; when there is none, the kills report 0
 * and the query reports false, so callers need no check of their own.
 */
#include "engine/tween/Tweens.h"

namespace engine {

int Tweens::Kill(Object* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillAll(complete) : 0;
}

bool Tweens::IsTweening(Object* target, bool alsoCheckIfPlaying) {
    TweenManager* manager = TweenManager::Current();
    return manager && manager->IsTweening(target, alsoCheckIfPlaying);
}

}  // namespace engine
