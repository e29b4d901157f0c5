#include "game/dialogs/DialogBuyEnergy.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(DialogBuyEnergy, Popup) {
    f.Add("ButtonClose", &DialogBuyEnergy::ButtonClose)
        .Add("ButtonBuy", &DialogBuyEnergy::ButtonBuy)
        .Add("ButtonWatch", &DialogBuyEnergy::ButtonWatch);
}

void DialogBuyEnergy::Start() {
    Popup::Start();
    engine::Ref<DialogBuyEnergy> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, void (DialogBuyEnergy::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (DialogBuyEnergy* d = self.get()) (d->*action)();
            });
    };
    wire(ButtonClose, &DialogBuyEnergy::Hide);
    wire(ButtonBuy, &DialogBuyEnergy::PressBuy);
    wire(ButtonWatch, &DialogBuyEnergy::PressWatch);
}

void DialogBuyEnergy::PressBuy() {
    Hide();
    if (!BoxRules::BuyEnergy()) return;
    Refill(ButtonBuy.get(), "gem");
}

void DialogBuyEnergy::PressWatch() {
    Hide();
    engine::Ref<engine::Button> button = ButtonWatch;
    AdsController::Instance().ShowReward([button] { Refill(button.get(), "video"); });
}

void DialogBuyEnergy::Refill(const engine::Button* button, const char* by) {
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    profile.Energy = std::max(profile.Energy, DataManager::Instance().MaxEnergy());
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        dialogs->StartEnergyEffect(button ? button->transform()->position() : engine::Vector3{0, 0, 0});
    AnalyticsController::LogEvent(EVENT, EVENT_PARAM, std::string_view(by));
    Preference::Instance().SaveData();
}

engine::Button* DialogBuyEnergy::BackButton() const { return ButtonClose.get(); }

}  // namespace game
