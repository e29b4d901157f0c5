// BaseController: the base of nearly every behaviour of the game (screen
// controllers, Main-screen panels, dialogs, items, ships, weapons). It remembers the
// parent its object had when it first ran, and carries the small operations that
// every screen object shares: counters that tween on screen, objects and images made
// from resources, and skeletal animations and skins set on either skeleton view.
//
// What must stay true:
// - Subclasses that override Start call BaseController::Start(), which records
//   CurrentParrent.
// - The counter tweens run on unscaled time and target their Text, so they die with it.
// - The skeleton helpers accept a null view (they do nothing) and never leave a
//   view posed by an animation that failed to start.
#pragma once

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class SkeletonAnimation;
class SkeletonData;
class SkeletonGraphic;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace game {

class GameController;
class PlayController;

class BaseController : public engine::Behaviour {
public:
    /// The parent the object had when it first ran (null for a root object).
    engine::Ref<engine::Transform> CurrentParrent;

    /// Records CurrentParrent.
    void Start() override;
    /// Puts the object back under CurrentParrent (keeping its world position), if one was recorded.
    void ResetParrent();

    /// Tweens an integer from `from` to `to` over `time` seconds after `timeDelay`
    /// seconds (linear, unscaled time); `text` shows each value as FormatUtil::FormatTime.
    static engine::Tween TweenTime(int from, int to, engine::Text* text, float time, float timeDelay);
    /// The same tween, `text` showing each value in decimal followed by `pre`.
    static engine::Tween TweenNumber(int from, int to, engine::Text* text, float time, const std::string& pre,
                                     float timeDelay);

    /// Instantiates the object template at resource path `resources`; the live root, or null.
    static engine::GameObject* InstantiateTemplate(const std::string& resources);
    /// As above, returning the instance root's component of type T (null, logged, without one).
    template <class T>
    static T* InstantiateTemplate(const std::string& resources) {
        return engine::InstantiateTemplate<T>(resources);
    }

    /// A new object under `parent` (local placement) with an image of the sprite at
    /// resource path `resource`, at the sprite's native size and unit scale.
    engine::Image* CreateImage(const std::string& resource, engine::Transform* parent);
    /// The same with a sprite at hand (null: a plain rectangle of the default size).
    engine::Image* CreateImage(const engine::Sprite* sprite, engine::Transform* parent);

    /// Plays `animName` on track 0 of the view; if that fails, clears every track instead.
    static void SetAnim(engine::SkeletonAnimation* view, const std::string& animName, bool isLoop);
    /// The interface variant of SetAnim.
    static void SetAnim(engine::SkeletonGraphic* view, const std::string& animName, bool isLoop);
    /// Gives the view new skeleton data and builds it again (with overwrite).
    static void SetSkeletonDataAsset(engine::SkeletonAnimation* view, const engine::SkeletonData* data);
    /// The interface variant: cleared, built without overwrite, then disabled and enabled again.
    static void SetSkeletonDataAsset(engine::SkeletonGraphic* view, const engine::SkeletonData* data);
    /// Sets the named skin, resets the slots to the setup pose and re-applies the animation state.
    static void SetSkeletionSkin(engine::SkeletonAnimation* view, const std::string& nameSkin);
    /// The interface variant of SetSkeletionSkin; the view is then disabled and enabled again.
    static void SetSkeletionSkin(engine::SkeletonGraphic* view, const std::string& nameSkin);

protected:
    /// The body of the cached lookups: the cached object while it lives, else the first
    /// live one (inactive ones included), cached again.
    template <class T>
    static T* FindCached(engine::Ref<T>& cache) {
        if (!cache.IsAlive()) cache = engine::FindObjectOfType<T>(true);
        return cache.get();
    }
};

}  // namespace game
