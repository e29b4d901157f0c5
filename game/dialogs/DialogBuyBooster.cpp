#include "game/dialogs/DialogBuyBooster.h"

#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(DialogBuyBooster, Popup) {
    f.Add("Icon1", &DialogBuyBooster::Icon1)
        .Add("Icon2", &DialogBuyBooster::Icon2)
        .Add("Icon3", &DialogBuyBooster::Icon3)
        .Add("ButtonCancel", &DialogBuyBooster::ButtonCancel)
        .Add("ButtonOk", &DialogBuyBooster::ButtonOk)
        .Add("TextDes", &DialogBuyBooster::TextDes);
}

void DialogBuyBooster::Start() {
    Popup::Start();
    engine::Ref<DialogBuyBooster> self(this);
    if (engine::Button* b = ButtonOk.get())
        b->onClick.AddListener([self] {
            if (DialogBuyBooster* d = self.get()) d->PressOk();
        });
    if (engine::Button* b = ButtonCancel.get())
        b->onClick.AddListener([self] {
            if (DialogBuyBooster* d = self.get()) d->Hide();
        });
}

engine::Button* DialogBuyBooster::BackButton() const { return ButtonCancel.get(); }

void DialogBuyBooster::Show(const engine::Sprite* sprite, std::string_view content, game::CallBack onOk) {
    Popup::Show();
    callBack = std::move(onOk);
    for (const engine::Ref<engine::Image>* icon : {&Icon1, &Icon2, &Icon3})
        if (engine::Image* i = icon->get(); i && sprite) i->sprite = sprite;
    if (engine::Text* des = TextDes.get()) des->SetText(std::string(content));
}

void DialogBuyBooster::PressOk() {
    game::CallBack run = std::move(callBack);
    callBack = nullptr;
    Hide();
    if (run) run();
}

}  // namespace game
