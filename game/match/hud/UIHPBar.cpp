/*
 * Turns values pushed in by the HUD into tweens on the panel's images, holding no copy of hit
 * points, power or time. Each setter kills the running tween of an image before giving it a new
 * one, so the latest call wins. Pip visibility is itself the state that SetBoostNum reads to tell
 * a gained pip from one already shown.
 */
#include "game/match/hud/UIHPBar.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameTypes.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(UIHPBar, BaseController) {
    f.Add("ImageHp", &UIHPBar::ImageHp)
        .Add("ImagePower", &UIHPBar::ImagePower)
        .Add("ImageAura", &UIHPBar::ImageAura)
        .Add("TextX2HP", &UIHPBar::TextX2HP);
}

void UIHPBar::Start() {
    BaseController::Start();
    if (engine::GameObject* badge = TextX2HP.get())
        badge->SetActive(DataManager::Instance().ListBoosters[static_cast<size_t>(BoosterType::HP)]);
}

void UIHPBar::SetHPPercent(float percent) {
    engine::Image* gauge = ImageHp.get();
    if (!gauge) return;
    engine::Tweens::Kill(gauge);
    // The percentage is clamped before scaling: 45 becomes a fill of 0.45, and 130 becomes 1.
    engine::DOFillAmount(gauge, std::clamp(percent, 0.0f, 100.0f) / 100.0f, GAUGE_SECONDS).SetUpdate(true);
}

void UIHPBar::SetAura(float time) {
    engine::Image* timer = ImageAura.get();
    if (!timer) return;
    engine::Tweens::Kill(timer);
    // Refilling first makes a second super mode, taken while one is running, count down from full
    // again.
    timer->SetFillAmount(1.0f);
    engine::DOFillAmount(timer, 0.0f, std::max(time, 0.0f)).SetEase(engine::Ease::Linear);
}

void UIHPBar::SetBoostNum(int num) {
    const int count = static_cast<int>(ImagePower.size());
    const int n = std::clamp(num, 0, count);
    if (n > 0) {
        // Visibility must be read before the loop below activates the pip. Going from 2 to 4, pip
        // 3 was hidden and blinks, while pip 2 simply appears; going from 4 to 2, pip 1 was
        // already shown and stays still.
        engine::Image* last = ImagePower[static_cast<size_t>(n - 1)].get();
        const bool wasShown = last && last->gameObject()->activeSelf();
        for (int i = 0; i < n; ++i) {
            engine::Image* pip = ImagePower[static_cast<size_t>(i)].get();
            if (!pip) continue;
            engine::Tweens::Kill(pip);
            pip->gameObject()->SetActive(true);
            // A blink killed halfway leaves the pip partly transparent; white restores full alpha.
            pip->SetColor(engine::Color::white);
        }
        // Real time: a pip won during a freeze (a revive) still blinks and ends opaque.
        if (last && !wasShown)
            engine::DOFade(last, BLINK_ALPHA, BLINK_SECONDS)
                .SetLoops(BLINK_LOOPS, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true);
    }
    for (int i = n; i < count; ++i) {
        engine::Image* pip = ImagePower[static_cast<size_t>(i)].get();
        if (!pip) continue;
        // A hidden pip must not keep a blink running into its next showing.
        engine::Tweens::Kill(pip);
        pip->gameObject()->SetActive(false);
    }
}

}  // namespace game
