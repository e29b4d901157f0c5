#include "game/match/hud/BossIncoming.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/ComfortLooks.h"

namespace game {

QV_COMPONENT(BossIncoming, BaseController) {
    f.Add("TextIncoming", &BossIncoming::TextIncoming)
        .Add("CanvasGroup", &BossIncoming::CanvasGroup)
        .Add("ColorTextIncoming", &BossIncoming::ColorTextIncoming);
}

void BossIncoming::Awake() {
    if (!CanvasGroup) CanvasGroup = GetComponent<engine::CanvasGroup>();
}

void BossIncoming::Start() {
    BaseController::Start();
    engine::Text* text = TextIncoming.get();
    if (!text) return;
    // The words in the warning colours of the player's palette, like the band and signs.
    const ColourPalette palette = ComfortSettings::Current().Palette;
    text->color = ComfortLooks::Recolour(text->color, palette, ArtRole::WARNING);
    engine::DOColor(text, ComfortLooks::Recolour(ColorTextIncoming, palette, ArtRole::WARNING), FADE_SECONDS)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BossIncoming::Show() {
    gameObject()->SetActive(true);
    engine::CanvasGroup* group = CanvasGroup.get();
    if (!group) return;
    engine::Tweens::Kill(group);
    // Starting from zero makes a Show during a fade-out begin again from transparent.
    group->SetAlpha(0.0f);
    engine::DOFade(group, 1.0f, FADE_SECONDS);
}

void BossIncoming::Hide() {
    engine::CanvasGroup* group = CanvasGroup.get();
    // With no group there is no fade whose completion could deactivate the banner, so it goes at
    // once.
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Tweens::Kill(group);
    // The callback runs after the fade, when the banner may already be destroyed, so it holds a
    // Ref and checks it.
    engine::Ref<BossIncoming> self(this);
    engine::DOFade(group, 0.0f, FADE_SECONDS).OnComplete([self] {
        if (BossIncoming* banner = self.get()) banner->gameObject()->SetActive(false);
    });
}

}  // namespace game
