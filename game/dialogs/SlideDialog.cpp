#include "game/dialogs/SlideDialog.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(SlideDialog, Popup) {
    f.Add("ButtonBackground", &SlideDialog::ButtonBackground).Add("DialogType", &SlideDialog::DialogType);
}

void SlideDialog::Start() {
    Popup::Start();
    if (engine::Button* button = ButtonBackground.get()) {
        engine::Ref<SlideDialog> self(this);
        button->onClick.AddListener([self] {
            if (SlideDialog* d = self.get()) d->Hide();
        });
    }
}

bool SlideDialog::OffScreen(engine::Vector2& out) const {
    const engine::RectTransform* group = Group.get();
    if (!group) return false;
    const engine::Rect r = group->rect();
    // One axis moves and the other keeps its home value: from home (0, 100), a panel 300 high
    // parks at (0, 400) for TOP and at (0, -200) for BOT.
    out = _homePosition;
    switch (DialogType) {
        case DIALOG_TYPE::TOP:
            out.y += r.height;
            return true;
        case DIALOG_TYPE::BOT:
            out.y -= r.height;
            return true;
        case DIALOG_TYPE::LEFT:
            out.x -= r.width;
            return true;
        case DIALOG_TYPE::RIGHT:
            out.x += r.width;
            return true;
    }
    return false;
}

engine::Button* SlideDialog::BackButton() const { return ButtonBackground.get(); }

bool SlideDialog::IsOpen() const { return Popup::IsOpen() && !_leaving; }

void SlideDialog::Show() {
    _leaving = false;
    Popup::Show();
    engine::RectTransform* group = Group.get();
    if (!group) return;
    group->SetLocalScale({1, 1, 1});
    if (!_homeRecorded) {
        _homePosition = group->anchoredPosition;
        _homeRecorded = true;
    }
    engine::Vector2 parked;
    if (OffScreen(parked)) group->SetAnchoredPosition(parked);
}

void SlideDialog::TweenGroup(float /*delayTime*/) {
    engine::RectTransform* group = Group.get();
    if (!group) return;
    engine::Tweens::Kill(group);
    if (MenuMotion::Reduced(*group)) {
        // In place at once; the backdrop's fade is the opening.
        group->SetAnchoredPosition(_homePosition);
        group->gameObject()->SetActive(true);
        return;
    }
    engine::DOAnchorPos(group, _homePosition, timeOpen).SetUpdate(true).OnStart([group] {
        group->gameObject()->SetActive(true);
    });
}

void SlideDialog::Hide() {
    if (!_homeRecorded) {  // never shown: nothing to slide
        Popup::Hide();
        return;
    }
    StopOpening();
    _leaving = true;
    engine::Ref<SlideDialog> self(this);
    auto deactivate = [self] {
        if (SlideDialog* d = self.get()) d->gameObject()->SetActive(false);
    };
    engine::Image* backdrop = BackgroundBlur.get();
    engine::Tween fade;
    if (backdrop) fade = engine::DOFade(backdrop, 0.0f, timeOpen).SetUpdate(true);
    engine::Vector2 parked;
    if (Group && MenuMotion::Reduced(*Group.get())) {
        deactivate();  // gone at once, no slide
    } else if (OffScreen(parked)) {
        engine::DOAnchorPos(Group.get(), parked, timeOpen).SetUpdate(true).OnComplete(deactivate);
    } else if (fade.IsActive()) {
        // An edge that is not one of the four (a bad authored value): the dialog
        // still goes away, once its backdrop has faded.
        fade.OnComplete(deactivate);
    } else {
        deactivate();
    }
}

}  // namespace game
