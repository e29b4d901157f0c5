/*
 * Implements the helpers that derived behaviours share, in three groups that each narrow down to
 * one common routine. Both counter tweens go through Count and differ only in how a value becomes
 * text. Image creation by path loads the sprite and continues in the overload that takes one. The
 * skeleton setters exist once per view type but share PlayOnTrack0 and ChangeSkin; the interface
 * view is also switched off and on after its skin or data changes.
 */
#include "game/app/BaseController.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/FormatUtil.h"

namespace game {

QV_COMPONENT(BaseController, engine::Behaviour) {}

void BaseController::Start() { CurrentParrent = transform()->parent(); }

void BaseController::ResetParrent() {
    // Without a recorded parent, as for a root object or before Start has run, the object stays
    // where it is.
    if (engine::Transform* parent = CurrentParrent.get()) transform()->SetParent(parent, true);
}

namespace {

// A linear, unscaled count from `from` to `to` that hands each value to `show`.
// The start value is read from `from` itself, so nothing needs to be stored.
template <class Show>
engine::Tween Count(int from, int to, engine::Text* text, float time, float timeDelay, Show show) {
    // Checked before the tween is built, because the setter below uses the pointer at every step
    // without a test.
    if (!text) return {};
    return engine::Tweens::To(
               text, [from] { return from; }, [text, show](int v) { text->SetText(show(v)); }, to, time)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetDelay(timeDelay);
}

// Dereferences the view, so callers test for null before building this name.
std::string Who(const engine::Component* view) { return view->gameObject()->name; }

}  // namespace

engine::Tween BaseController::TweenTime(int from, int to, engine::Text* text, float time, float timeDelay) {
    return Count(from, to, text, time, timeDelay, [](int v) { return FormatUtil::FormatTime(v); });
}

engine::Tween BaseController::TweenNumber(int from, int to, engine::Text* text, float time, const std::string& pre,
                                          float timeDelay) {
    // Despite its name, `pre` goes after the number: counting from 0 to 50 with "%" ends on "50%".
    // It is captured by value because the tween runs on after the caller's string may be gone.
    return Count(from, to, text, time, timeDelay, [pre](int v) { return std::to_string(v) + pre; });
}

engine::GameObject* BaseController::InstantiateTemplate(const std::string& resources) {
    // The engine:: qualifier is essential; without it the name would resolve to this member, which
    // would call itself without end.
    return engine::InstantiateTemplate(resources);
}

engine::Image* BaseController::CreateImage(const std::string& resource, engine::Transform* parent) {
    const engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(resource);
    // A failed load passes null on, which yields a plain object named "Image" rather than a null
    // result.
    return CreateImage(sprite, parent);
}

engine::Image* BaseController::CreateImage(const engine::Sprite* sprite, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(sprite ? sprite->name : std::string("Image"), parent);
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    if (sprite) image->SetNativeSize();
    // Set after parenting and local, so the image still takes on the scale of its parents.
    go->transform()->SetLocalScale({1, 1, 1});
    return image;
}

// -- Skeletons ------------------------------------------------------------------------

namespace {

// Track 0 plays the animation, or is emptied when it cannot (an unknown name), so a
// view never keeps showing what it showed before a failed request.
void PlayOnTrack0(engine::AnimationState* state, const std::string& animName, bool isLoop, const std::string& who) {
    // A view with no animation state is skipped silently, whereas ChangeSkin logs a warning in
    // that case.
    if (!state) return;
    if (!state->SetAnimation(0, animName, isLoop)) {
        engine::Log::Warning(who + ": no animation \"" + animName + "\"; its tracks are cleared");
        state->ClearTracks();
    }
}

// The skin change shared by both views; false when the view has no skeleton to change.
bool ChangeSkin(engine::Skeleton* skeleton, engine::AnimationState* state, std::string& initialSkinName,
                const std::string& nameSkin, const std::string& who) {
    if (!skeleton || !state) {
        engine::Log::Warning(who + ": skin \"" + nameSkin + "\" not set, the view has no skeleton");
        return false;
    }
    // An unknown skin is only logged: the stored name stays unchanged, the pose is still refreshed
    // below and the result is still true.
    if (skeleton->SetSkin(nameSkin)) {
        initialSkinName = nameSkin;  // a later rebuild of the view keeps the skin
    } else {
        engine::Log::Warning(who + ": skeleton " + skeleton->data().name + " has no skin \"" + nameSkin + "\"");
    }
    // The order matters: slots first return to the setup pose under the current skin, the
    // animation then applies its own changes on top, and the world transforms are computed last
    // from the finished pose.
    skeleton->SetSlotsToSetupPose();
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    return true;
}

}  // namespace

void BaseController::SetAnim(engine::SkeletonAnimation* view, const std::string& animName, bool isLoop) {
    if (!view) return;
    PlayOnTrack0(view->state(), animName, isLoop, Who(view));
}

void BaseController::SetAnim(engine::SkeletonGraphic* view, const std::string& animName, bool isLoop) {
    if (!view) return;
    PlayOnTrack0(view->state(), animName, isLoop, Who(view));
}

void BaseController::SetSkeletonDataAsset(engine::SkeletonAnimation* view, const engine::SkeletonData* data) {
    if (!view) return;
    view->skeletonData = data;
    view->Initialize(true);
}

void BaseController::SetSkeletonDataAsset(engine::SkeletonGraphic* view, const engine::SkeletonData* data) {
    if (!view) return;
    view->skeletonData = data;
    // Clearing comes first because Initialize(false) does not overwrite a skeleton that is already
    // built.
    view->Clear();
    view->Initialize(false);
    // The view ends up enabled even if it was disabled before the call.
    view->SetEnabled(false);
    view->SetEnabled(true);
}

void BaseController::SetSkeletionSkin(engine::SkeletonAnimation* view, const std::string& nameSkin) {
    if (!view) return;
    ChangeSkin(view->skeleton(), view->state(), view->initialSkinName, nameSkin, Who(view));
}

void BaseController::SetSkeletionSkin(engine::SkeletonGraphic* view, const std::string& nameSkin) {
    if (!view) return;
    // With no skeleton to change, the view's enabled flag is left as it was.
    if (!ChangeSkin(view->skeleton(), view->state(), view->initialSkinName, nameSkin, Who(view))) return;
    view->SetEnabled(false);
    view->SetEnabled(true);
}

}  // namespace game
