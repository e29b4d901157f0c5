#include "game/dialogs/DialogRateUs.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/app/StoreLinks.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogRateUs, Popup) {
    f.Add("ButtonNo", &DialogRateUs::ButtonNo).Add("ButtonYes", &DialogRateUs::ButtonYes);
}

void DialogRateUs::Start() {
    Popup::Start();
    engine::Ref<DialogRateUs> self(this);
    if (engine::Button* no = ButtonNo.get())
        no->onClick.AddListener([self] {
            if (DialogRateUs* d = self.get()) d->PressNo();
        });
    if (engine::Button* yes = ButtonYes.get())
        yes->onClick.AddListener([self] {
            if (DialogRateUs* d = self.get()) d->PressYes();
        });
}

void DialogRateUs::PressNo() { Hide(); }

void DialogRateUs::PressYes() {
    Hide();
    StoreLinks::OpenGamePage();
    DataManager::Instance().Record().IsRateUs = true;
    Preference::Instance().SaveData();
}

engine::Button* DialogRateUs::BackButton() const { return ButtonNo.get(); }

}  // namespace game
