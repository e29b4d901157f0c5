#include "game/widgets/Tab.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/GameState.h"

namespace game {

QV_COMPONENT(Tab, engine::Behaviour) {
    f.Add("Buttons", &Tab::Buttons)
        .Add("Panels", &Tab::Panels)
        .Add("SpriteNormal", &Tab::SpriteNormal)
        .Add("SpriteFocus", &Tab::SpriteFocus)
        .Add("ColorTextNormal", &Tab::ColorTextNormal)
        .Add("ColorTextFocus", &Tab::ColorTextFocus)
        .Add("IsChangeTextColor", &Tab::IsChangeTextColor)
        .Add("Value", &Tab::Value);
}

void Tab::Awake() {
    if (!Buttons.empty() && Buttons[0]) _firstButtonY = Buttons[0]->transform()->localPosition().y;
    engine::Ref<Tab> self = this;
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (engine::Button* button = Buttons[i].get())
            button->onClick.AddListener([self, i] {
                if (Tab* tab = self.get()) tab->SetFocus(static_cast<int>(i));
            });
    }
}

engine::Text* Tab::LabelOf(engine::Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void Tab::SetFocus(int value) {
    for (const engine::Ref<engine::Button>& ref : Buttons) {
        engine::Button* button = ref.get();
        if (!button) continue;
        if (auto* image = button->gameObject()->GetComponent<engine::Image>(); image && SpriteNormal)
            image->sprite = SpriteNormal;
        if (engine::Text* label = LabelOf(button); label && IsChangeTextColor) label->color = ColorTextNormal;
    }
    if (value == -1) {
        for (const engine::Ref<engine::Button>& ref : Buttons) {
            engine::Button* button = ref.get();
            if (!button) continue;
            engine::Tweens::Kill(button->transform());
            engine::DOLocalMoveY(button->transform(), _firstButtonY, 0.3f).SetTarget(button->transform());
            if (engine::Text* label = LabelOf(button)) label->gameObject()->SetActive(false);
        }
        return;
    }
    Value = value;
    const bool valid = value >= 0 && static_cast<size_t>(value) < Buttons.size();
    if (valid) {
        if (engine::Button* button = Buttons[static_cast<size_t>(value)].get()) {
            if (auto* image = button->gameObject()->GetComponent<engine::Image>(); image && SpriteFocus)
                image->sprite = SpriteFocus;
            if (engine::Text* label = LabelOf(button); label && IsChangeTextColor) label->color = ColorTextFocus;
        }
    }
    for (const engine::Ref<engine::GameObject>& panel : Panels) {
        if (panel && !panel->GetComponent<GameState>()) panel->SetActive(false);
    }
    if (valid && static_cast<size_t>(value) < Panels.size()) {
        if (engine::GameObject* panel = Panels[static_cast<size_t>(value)].get()) {
            if (GameState* page = panel->GetComponent<GameState>()) {
                page->Open();
            } else {
                panel->SetActive(true);
            }
        }
    }
    if (callBack) callBack();
}

engine::Button* Tab::ButtonFocus() const {
    return Value >= 0 && static_cast<size_t>(Value) < Buttons.size() ? Buttons[static_cast<size_t>(Value)].get()
                                                                     : nullptr;
}

engine::GameObject* Tab::PanelFocus() const {
    return Value >= 0 && static_cast<size_t>(Value) < Panels.size() ? Panels[static_cast<size_t>(Value)].get()
                                                                    : nullptr;
}

}  // namespace game
