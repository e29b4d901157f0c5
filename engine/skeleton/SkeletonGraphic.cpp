/*
 * Plays a skeleton as an interface element. Awake builds the instance, Update advances the
 * animation state, and Draw poses the bones and sends the sprites to the backend. Update and Draw
 * do nothing until an instance exists, so a missing skeletonData leaves the element blank. Posing
 * waits for Draw, so changes made to the state between the two are included in that draw.
 */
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
    std::string who = gameObject() ? gameObject()->name : std::string("?");
    _instance.Build(skeletonData, overwrite, initialSkinName, startingAnimation, startingLoop, who);
}

void SkeletonGraphic::Clear() { _instance.Clear(); }

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    // Without overwrite, a skeleton that code built from the same data before Awake keeps its
    // state.
    Initialize(false);
}

void SkeletonGraphic::Update() {
    if (!state()) return;
    state()->Update((useGameTime ? Time::deltaTime : Time::unscaledDeltaTime) * timeScale);
}

void SkeletonGraphic::Draw(const UiDrawContext& context) {
    if (!skeleton() || !context.backend) return;
    _instance.Pose();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The element's pivot in screen pixels; skeleton units to screen pixels. The
    // element's world scale already holds the canvas scale factor.
    Rect r = screenRect();
    Vector2 pivot = rt->pivot;
    Vector3 s = transform()->lossyScale();
    // With scale 0.5, a world scale of 2 and 100 pixels per unit, one skeleton unit covers 100
    // screen pixels.
    float unit = Sprite::PIXELS_PER_UNIT * scale;
    Affine toScreen;
    toScreen.cx = transform()->rotation() * Vector3{unit * s.x, 0, 0};
    toScreen.cy = transform()->rotation() * Vector3{0, unit * s.y, 0};
    toScreen.t = {r.x + pivot.x * r.width, r.y + pivot.y * r.height, 0};
    SkeletonDrawOptions options;
    options.greyscale = greyscale;
    options.tint = DrawColor(context);
    // The list is a member reused between draws, so the last draw's items must go before new ones
    // are added.
    _list.Clear();
    DrawSkeleton(_list, *skeleton(), toScreen, ScreenSpaceView(context.view), options);
    _list.Sort();
    _list.Draw(*context.backend);
}

}  // namespace engine
