#include "game/dialogs/DialogBox.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogDropRate.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogOpenBox.h"
#include "game/menus/GameState.h"
#include "game/menus/Home.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogBox, Popup) {
    f.Add("ButtonBack", &DialogBox::ButtonBack)
        .Add("ButtonOpenBoxNormal", &DialogBox::ButtonOpenBoxNormal)
        .Add("ButtonOpenBoxRare", &DialogBox::ButtonOpenBoxRare)
        .Add("ButtonOpenMega", &DialogBox::ButtonOpenMega)
        .Add("ButtonDropRate", &DialogBox::ButtonDropRate)
        .Add("GoKey", &DialogBox::GoKey)
        .Add("TextKey", &DialogBox::TextKey)
        .Add("TextNumNormalBox", &DialogBox::TextNumNormalBox)
        .Add("TextNumSuperBox", &DialogBox::TextNumSuperBox);
}

void DialogBox::Start() {
    Popup::Start();
    engine::Ref<DialogBox> self(this);
    if (engine::Button* b = ButtonBack.get())
        b->onClick.AddListener([self] {
            if (DialogBox* d = self.get()) d->PressBack();
        });
    const auto open = [](const engine::Ref<engine::Button>& button, int type) {
        if (engine::Button* b = button.get()) b->onClick.AddListener([type] { OpenBox(type); });
    };
    open(ButtonOpenBoxNormal, BoxRules::NORMAL);
    open(ButtonOpenBoxRare, BoxRules::SUPER);
    open(ButtonOpenMega, BoxRules::MEGA);
    if (engine::Button* b = ButtonDropRate.get())
        b->onClick.AddListener([] {
            if (game::DialogManager* dialogs = GameController::DialogManager.get())
                if (game::DialogDropRate* rates = dialogs->DialogDropRate()) rates->Show();
        });
}

engine::Button* DialogBox::BackButton() const { return ButtonBack.get(); }

void DialogBox::Show() {
    Popup::Show();
    InitInfo();
}

void DialogBox::InitInfo() {
    const Profile& p = DataManager::Instance().Record().PlayerProfile;
    if (engine::Text* keys = TextKey.get()) keys->SetText(std::to_string(p.NumKey) + "/20");
    const auto count = [](const engine::Ref<engine::Text>& label, int n) {
        if (engine::Text* t = label.get()) {
            t->SetText("x" + std::to_string(n));
            t->gameObject()->SetActive(n > 0);
        }
    };
    count(TextNumNormalBox, p.NumNormalBox);
    count(TextNumSuperBox, p.NumSuperBox);
    const bool mega = p.NumKey >= BoxRules::KEYS_PER_MEGA;
    if (engine::GameObject* k = GoKey.get()) k->SetActive(!mega);
    if (engine::Button* b = ButtonOpenMega.get()) b->gameObject()->SetActive(mega);
}

void DialogBox::PressBack() {
    Hide();
    if (game::MainController* main = GameState::MainController())
        if (game::Home* home = main->Home_.get()) home->CheckBoxWarning();
}

void DialogBox::OpenBox(int type) {
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (game::DialogOpenBox* opening = dialogs->DialogOpenBox()) opening->Show(type);
}

}  // namespace game
