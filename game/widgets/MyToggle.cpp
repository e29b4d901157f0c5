#include "game/widgets/MyToggle.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

QV_COMPONENT(MyToggle, BaseController) {
    f.Add("Image_", &MyToggle::Image_)
        .Add("Button_", &MyToggle::Button_)
        .Add("SpriteOn", &MyToggle::SpriteOn)
        .Add("SpriteOff", &MyToggle::SpriteOff)
        .Add("Value", &MyToggle::Value)
        .Add("TextOn", &MyToggle::TextOn)
        .Add("TextOff", &MyToggle::TextOff);
}

void MyToggle::Awake() {
    BaseController::Awake();
    if (!Image_) Image_ = GetComponent<engine::Image>();
    if (!Button_) Button_ = GetComponent<engine::Button>();
    if (engine::Button* button = Button_.get()) {
        engine::Ref<MyToggle> self(this);
        button->onClick.AddListener([self] {
            if (MyToggle* toggle = self.get()) toggle->Flip();
        });
    }
    SetValue(Value);
}

void MyToggle::SetValue(bool value) {
    Value = value;
    if (engine::Image* image = Image_.get()) {
        if (const engine::Sprite* sprite = value ? SpriteOn : SpriteOff) image->sprite = sprite;
    }
    if (engine::GameObject* on = TextOn.get()) on->SetActive(value);
    if (engine::GameObject* off = TextOff.get()) off->SetActive(!value);
}

void MyToggle::Flip() {
    SetValue(!Value);
    if (CallBack) CallBack();
}

}  // namespace game
