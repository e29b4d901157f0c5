#include "game/match/HPBar.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

QV_COMPONENT(HPBar, BaseController) { f.Add("SpriteView", &HPBar::SpriteView); }

void HPBar::Awake() {
    if (!SpriteView) SpriteView = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::SpriteRenderer* view = SpriteView.get()) _maxW = view->transform()->localScale().x;
}

void HPBar::SetPercent(float percent) {
    if (engine::SpriteRenderer* view = SpriteView.get()) {
        engine::Transform* t = view->transform();
        engine::Vector3 s = t->localScale();
        // A killing hit reports a negative share before the part is cleared to 0, and a
        // repair may report more than 100: the bar never turns inside out or overflows.
        s.x = _maxW * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
        t->SetLocalScale(s);
    }
    gameObject()->SetActive(true);
    if (isActiveAndEnabled()) StartCoroutine(HideLater());
}

engine::Routine HPBar::HideLater() {
    co_await engine::WaitForSeconds(SHOW_TIME);
    gameObject()->SetActive(false);
}

}  // namespace game
