#include "game/dialogs/DialogAboutUs.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

QV_COMPONENT(DialogAboutUs, Popup) { f.Add("ButtonClose", &DialogAboutUs::ButtonClose); }

void DialogAboutUs::Start() {
    Popup::Start();
    engine::Ref<DialogAboutUs> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogAboutUs* d = self.get()) d->Hide();
        });
}

void DialogAboutUs::Show() {
    StopOpening();
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
}

engine::Button* DialogAboutUs::BackButton() const { return ButtonClose.get(); }

}  // namespace game
