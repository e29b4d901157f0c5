#include "game/dialogs/DialogSetting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/ComfortSettings.h"
#include "game/app/GameController.h"
#include "game/app/StoreLinks.h"
#include "game/dialogs/ComfortOption.h"
#include "game/dialogs/DialogAboutUs.h"
#include "game/dialogs/DialogManager.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/widgets/MyToggle.h"

namespace game {

QV_COMPONENT(DialogSetting, Popup) {
    f.Add("ButtonClose", &DialogSetting::ButtonClose)
        .Add("ButtonAbout", &DialogSetting::ButtonAbout)
        .Add("ButtonMoregame", &DialogSetting::ButtonMoregame)
        .Add("ButtonModeControl1", &DialogSetting::ButtonModeControl1)
        .Add("ButtonModeControl2", &DialogSetting::ButtonModeControl2)
        .Add("ImageFocusControl1", &DialogSetting::ImageFocusControl1)
        .Add("ImageFocusControl2", &DialogSetting::ImageFocusControl2)
        .Add("MyToggleSound", &DialogSetting::MyToggleSound)
        .Add("MyToggleMusic", &DialogSetting::MyToggleMusic)
        .Add("MyToggleVibrate", &DialogSetting::MyToggleVibrate);
}

void DialogSetting::Start() {
    Popup::Start();
    engine::Ref<DialogSetting> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (DialogSetting* d = self.get()) action(*d);
            });
    };
    wire(ButtonClose, [](DialogSetting& d) { d.Hide(); });
    wire(ButtonAbout, [](DialogSetting&) {
        if (game::DialogManager* dialogs = GameController::DialogManager.get())
            if (game::DialogAboutUs* about = dialogs->DialogAboutUs()) about->Show();
    });
    wire(ButtonMoregame, [](DialogSetting& d) {
        d.Hide();
        StoreLinks::OpenMakerPage();
    });
    wire(ButtonModeControl1, [](DialogSetting& d) { d.SetModeControl(0); });
    wire(ButtonModeControl2, [](DialogSetting& d) { d.SetModeControl(1); });
    const auto bind = [self](const engine::Ref<MyToggle>& toggle, void (DialogSetting::*set)(bool)) {
        MyToggle* t = toggle.get();
        if (!t) return;
        engine::Ref<MyToggle> ref(t);
        t->CallBack = [self, ref, set] {
            DialogSetting* d = self.get();
            const MyToggle* switched = ref.get();
            if (d && switched) (d->*set)(switched->Value);
        };
    };
    bind(MyToggleSound, &DialogSetting::SetSound);
    bind(MyToggleMusic, &DialogSetting::SetMusic);
    bind(MyToggleVibrate, &DialogSetting::SetVibrate);
}

void DialogSetting::Show() {
    Popup::Show();
    const DataGame& record = DataManager::Instance().Record();
    SetModeControl(record.ModeControl);
    if (MyToggle* t = MyToggleSound.get()) t->SetValue(record.IsSound);
    if (MyToggle* t = MyToggleMusic.get()) t->SetValue(record.IsMusic);
    if (MyToggle* t = MyToggleVibrate.get()) t->SetValue(record.IsVibrate);
    for (ComfortOption* option : gameObject()->GetComponentsInChildren<ComfortOption>(true)) option->Refresh();
}

void DialogSetting::Hide() {
    Popup::Hide();
    Preference::Instance().SaveData();
    ComfortSettings::SaveCurrent();
}

void DialogSetting::SetModeControl(int i) {
    DataManager::Instance().Record().ModeControl = i;
    if (engine::GameObject* focus = ImageFocusControl1.get()) focus->SetActive(i == 0);
    if (engine::GameObject* focus = ImageFocusControl2.get()) focus->SetActive(i != 0);
}

void DialogSetting::SetSound(bool on) { DataManager::Instance().Record().IsSound = on; }

void DialogSetting::SetVibrate(bool on) { DataManager::Instance().Record().IsVibrate = on; }

void DialogSetting::SetMusic(bool on) {
    DataManager::Instance().Record().IsMusic = on;
    game::AudioController* audio = GameController::AudioController.get();
    if (!audio) return;
    if (on) {
        audio->PlayLoop(AUDIO::BACKGROUND_MENU);
    } else {
        audio->StopBackgroundMusic(AUDIO::BACKGROUND_MENU);
    }
}

engine::Button* DialogSetting::BackButton() const { return ButtonClose.get(); }

}  // namespace game
