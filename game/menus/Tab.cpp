#include "game/menus/Tab.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(Tab, BaseController) {
    f.Add("Buttons", &Tab::Buttons)
        .Add("Panels", &Tab::Panels)
        .Add("SpriteNormal", &Tab::SpriteNormal)
        .Add("SpriteFocus", &Tab::SpriteFocus)
        .Add("ColorTextNormal", &Tab::ColorTextNormal)
        .Add("ColorTextFocus", &Tab::ColorTextFocus)
        .Add("IsChangeTextColor", &Tab::IsChangeTextColor)
        .Add("Value", &Tab::Value);
}

void Tab::Start() {
    BaseController::Start();
    engine::Ref<Tab> self(this);
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (engine::Button* b = Buttons[i].get())
            b->onClick.AddListener([self, i] {
                if (Tab* tab = self.get()) tab->SetFocus(static_cast<int>(i));
            });
    }
}

void Tab::SetFocus(int value) {
    if (value >= static_cast<int>(Buttons.size())) return;
    if (value >= 0) Value = value;
    for (size_t i = 0; i < Buttons.size(); ++i) {
        engine::Button* b = Buttons[i].get();
        if (!b) continue;
        const bool focus = value >= 0 && static_cast<int>(i) == value;
        if (engine::Image* image = b->GetComponent<engine::Image>()) {
            if (const engine::Sprite* s = focus ? SpriteFocus : SpriteNormal) image->sprite = s;
        }
        if (IsChangeTextColor) {
            if (engine::Text* label = b->GetComponentInChildren<engine::Text>(true))
                label->SetColor(focus ? ColorTextFocus : ColorTextNormal);
        }
    }
    if (value < 0) return;
    for (size_t i = 0; i < Panels.size(); ++i)
        if (engine::GameObject* panel = Panels[i].get()) panel->SetActive(static_cast<int>(i) == value);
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
