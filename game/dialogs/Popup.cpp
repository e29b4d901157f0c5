#include "game/dialogs/Popup.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(Popup, BaseController) {
    f.Add("Group", &Popup::Group).Add("BackgroundBlur", &Popup::BackgroundBlur).Add("timeOpen", &Popup::timeOpen);
}

namespace {
// The panel's scale when the pop-in starts.
constexpr float POP_FROM = 0.7f;
}  // namespace

void Popup::Awake() {
    if (engine::Image* backdrop = BackgroundBlur.get()) _backdropColor = backdrop->color;
}

void Popup::Show() {
    // Goes first, so that a second Show in mid-opening does not leave the old routine and tweens
    // running beside the new ones.
    StopOpening();
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    if (engine::Image* backdrop = BackgroundBlur.get()) {
        // Built from the captured colour, since the current one may be half faded if an opening
        // was cut short.
        engine::Color c = _backdropColor;
        c.a = 0.0f;
        backdrop->SetColor(c);
    }
    // Shrunk already here, because TweenGroup runs only at the end of the frame and the panel
    // would stand at its old scale until then.
    if (engine::RectTransform* group = Group.get()) group->SetLocalScale({POP_FROM, POP_FROM, POP_FROM});
    _opening = StartCoroutine(OpenAtEndOfFrame());
}

engine::Routine Popup::OpenAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    ShowEffect();
    OnLoadComplete();
}

void Popup::ShowEffect() {
    TweenBlurBkg();
    TweenGroup(0.0f);
}

void Popup::TweenBlurBkg() {
    engine::Ref<Popup> self(this);
    auto complete = [self] {
        // The dialog may be gone or hidden by the time the fade ends.
        if (Popup* p = self.get(); p && p->gameObject()->activeSelf()) p->OnShowComplete();
    };
    engine::Image* backdrop = BackgroundBlur.get();
    if (!backdrop) {
        // No backdrop to fade: the dialog still reports its opening complete on time.
        _openTimer.Kill();
        _openTimer =
            engine::Sequence::Create().AppendInterval(timeOpen).AppendCallback(complete).SetUpdate(true).SetTarget(
                this);
        return;
    }
    engine::Tweens::Kill(backdrop);
    engine::DOFade(backdrop, _backdropColor.a, timeOpen).SetUpdate(true).OnComplete(complete);
}

void Popup::TweenGroup(float delayTime) {
    engine::RectTransform* group = Group.get();
    if (!group) return;
    engine::Tweens::Kill(group);
    if (MenuMotion::Reduced(*group)) {
        // In place at its size; the backdrop's fade is the opening.
        group->SetLocalScale({1, 1, 1});
        group->gameObject()->SetActive(true);
        return;
    }
    group->SetLocalScale({POP_FROM, POP_FROM, POP_FROM});
    engine::DOScale(group, 1.0f, timeOpen)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .SetDelay(delayTime)
        .OnStart([group] { group->gameObject()->SetActive(true); });
}

void Popup::Hide() {
    StopOpening();
    gameObject()->SetActive(false);
}

bool Popup::IsOpen() const { return !IsDestroying() && gameObject()->activeInHierarchy(); }

void Popup::StopOpening() {
    StopCoroutine(_opening);
    _opening = {};
    _openTimer.Kill();
    engine::Tweens::Kill(BackgroundBlur.get());
    engine::Tweens::Kill(Group.get());
}

}  // namespace game
