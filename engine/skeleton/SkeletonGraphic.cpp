#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonDraw.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(SkeletonGraphic, Graphic) {
    f.Add("skeletonData", &SkeletonGraphic::skeletonData)
        .Add("initialSkinName", &SkeletonGraphic::initialSkinName)
        .Add("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Add("startingLoop", &SkeletonGraphic::startingLoop)
        .Add("timeScale", &SkeletonGraphic::timeScale)
        .Add("useGameTime", &SkeletonGraphic::useGameTime)
        .Add("scale", &SkeletonGraphic::scale)
        .Add("greyscale", &SkeletonGraphic::greyscale);
}

SkeletonGraphic::SkeletonGraphic() { raycastTarget = false; }
SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::Initialize(bool overwrite) {
    if (!skeletonData) {
        Clear();
        return;
    }
    if (_skeleton && !overwrite && _builtFrom == skeletonData) return;
    _skeleton = std::make_unique<Skeleton>(*skeletonData);
    _state = std::make_unique<AnimationState>(*skeletonData);
    _builtFrom = skeletonData;
    std::string who = gameObject() ? gameObject()->name : std::string("?");
    if (!initialSkinName.empty() && !_skeleton->SetSkin(initialSkinName))
        Log::Warning(who + ": skeleton " + skeletonData->name + " has no skin \"" + initialSkinName + "\"");
    _skeleton->SetSlotsToSetupPose();
    if (!startingAnimation.empty() && !_state->SetAnimation(0, startingAnimation, startingLoop))
        Log::Warning(who + ": skeleton " + skeletonData->name + " has no animation \"" + startingAnimation + "\"");
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

void SkeletonGraphic::Clear() {
    _skeleton.reset();
    _state.reset();
    _builtFrom = nullptr;
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    Initialize(false);
}

void SkeletonGraphic::Update() {
    if (!_state) return;
    _state->Update((useGameTime ? Time::deltaTime : Time::unscaledDeltaTime) * timeScale);
}

void SkeletonGraphic::Draw(const UiDrawContext& context) {
    if (!_skeleton || !context.backend) return;
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The element's pivot in screen pixels; skeleton units to screen pixels. The
    // element's world scale already holds the canvas scale factor.
    Rect r = screenRect();
    Vector2 pivot = rt->pivot;
    Vector3 s = transform()->lossyScale();
    float unit = Sprite::PIXELS_PER_UNIT * scale;
    Affine toScreen;
    toScreen.cx = transform()->rotation() * Vector3{unit * s.x, 0, 0};
    toScreen.cy = transform()->rotation() * Vector3{0, unit * s.y, 0};
    toScreen.t = {r.x + pivot.x * r.width, r.y + pivot.y * r.height, 0};
    SkeletonDrawOptions options;
    options.greyscale = greyscale;
    options.tint = DrawColor(context);
    _list.Clear();
    DrawSkeleton(_list, *_skeleton, toScreen, ScreenSpaceView(context.view), options);
    _list.Sort();
    _list.Draw(*context.backend);
}

}  // namespace engine
