/*
 * Each call to Show rewinds the message group to its opaque, unraised state and queues two delayed
 * tweens on it; the end of the fade is what closes the toast.
 */
#include "game/dialogs/Toast.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace game {

QV_COMPONENT(Toast, Popup) { f.Add("FadeGroup", &Toast::FadeGroup).Add("Text_", &Toast::Text_); }

namespace {
constexpr float SHOWN_SECONDS = 2.0f;
constexpr float FADE_SECONDS = 0.5f;
constexpr float RISE = 150.0f;
}  // namespace

void Toast::Show(std::string_view text) {
    if (engine::Text* label = Text_.get()) label->SetText(text);
    Popup::Show();
    engine::CanvasGroup* group = FadeGroup.get();
    if (!group) return;
    // Without this, a fade left from an earlier call could complete and hide the newer message
    // early.
    engine::Tweens::Kill(group);
    engine::DOKill(group->transform());
    group->SetAlpha(1.0f);
    group->transform()->SetLocalPosition({0, 0, 0});
    // The callback may run after the toast is gone, so it holds a reference it can test.
    engine::Ref<Toast> self(this);
    engine::DOFade(group, 0.0f, FADE_SECONDS).SetDelay(SHOWN_SECONDS).OnComplete([self] {
        if (Toast* t = self.get()) t->Hide();
    });
    engine::DOLocalMoveY(group->transform(), RISE, FADE_SECONDS).SetDelay(SHOWN_SECONDS);
}

}  // namespace game
