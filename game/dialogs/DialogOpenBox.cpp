#include "game/dialogs/DialogOpenBox.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/BoxItem.h"
#include "game/dialogs/DialogBox.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/Toast.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(DialogOpenBox, Popup) {
    f.Add("ImageChest", &DialogOpenBox::ImageChest)
        .Add("ButtonOpen", &DialogOpenBox::ButtonOpen)
        .Add("ButtonClose", &DialogOpenBox::ButtonClose)
        .Add("ButtonWatchAd", &DialogOpenBox::ButtonWatchAd)
        .Add("TextYouGot", &DialogOpenBox::TextYouGot)
        .Add("TextBoxName", &DialogOpenBox::TextBoxName)
        .Add("TextNumBox", &DialogOpenBox::TextNumBox)
        .Add("BoxItems", &DialogOpenBox::BoxItems)
        .Add("GoPayFree", &DialogOpenBox::GoPayFree)
        .Add("GoPayNormal", &DialogOpenBox::GoPayNormal)
        .Add("GoPaySuper", &DialogOpenBox::GoPaySuper)
        .Add("GoPayMega", &DialogOpenBox::GoPayMega);
}

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* g = b.get()) g->gameObject()->SetActive(on);
}
Profile& PlayerProfile() { return DataManager::Instance().Record().PlayerProfile; }
}  // namespace

void DialogOpenBox::Start() {
    Popup::Start();
    engine::Ref<DialogOpenBox> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, void (DialogOpenBox::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (DialogOpenBox* d = self.get()) (d->*action)();
            });
    };
    wire(ButtonOpen, &DialogOpenBox::PressOpen);
    wire(ButtonClose, &DialogOpenBox::PressClose);
    wire(ButtonWatchAd, &DialogOpenBox::PressWatchAd);
}

engine::Button* DialogOpenBox::BackButton() const { return ButtonClose.get(); }

void DialogOpenBox::Show(int type) {
    Popup::Show();
    _reveal.Kill();
    Reset();
    ShowButtons(true);
    typeBox = type < BoxRules::NORMAL || type > BoxRules::MEGA ? BoxRules::NORMAL : type;
    if (engine::Image* chest = ImageChest.get()) {
        const TemplateController* t = GameController::TemplateController.get();
        if (t && static_cast<size_t>(typeBox) < t->BoxsSprite.size())
            chest->sprite = t->BoxsSprite[static_cast<size_t>(typeBox)];
        chest->transform()->SetLocalScale({1, 1, 1});
        chest->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    if (engine::Text* name = TextBoxName.get())
        name->SetText(std::string(TextData::BOXS_NAME[static_cast<size_t>(typeBox)]));
    SetNumBox(GetNumBox());
}

int DialogOpenBox::GetNumBox() const { return BoxRules::GetNumBox(PlayerProfile(), typeBox); }

void DialogOpenBox::SetNumBox(int num) {
    SetActive(ButtonWatchAd, false);
    SetActive(GoPayNormal, false);
    SetActive(GoPaySuper, false);
    SetActive(GoPayMega, false);
    SetActive(GoPayFree, num > 0);
    if (typeBox == BoxRules::NORMAL) {
        SetActive(GoPayNormal, num == 0);
        SetActive(ButtonWatchAd, num == 0);
    } else if (typeBox == BoxRules::SUPER) {
        SetActive(GoPaySuper, num == 0);
    } else {
        SetActive(GoPayFree, false);
        SetActive(GoPayMega, true);
    }
    if (engine::Text* count = TextNumBox.get()) {
        count->SetText("x" + std::to_string(num));
        count->gameObject()->SetActive(num > 0);
    }
}

void DialogOpenBox::PressOpen() {
    if (_reveal.IsActive()) return;  // one opening at a time
    BoxRules::Payment how{};
    std::vector<BoxItemInfo> items = BoxRules::OpenBox(typeBox, &how);
    if (how == BoxRules::Payment::NO_KEYS) {
        if (game::DialogManager* dialogs = GameController::DialogManager.get())
            if (game::Toast* toast = dialogs->Toast()) toast->Show(TextData::NOT_ENOUGH_KEY);
        return;
    }
    if (items.empty()) return;  // the payment was refused: Purchase showed the notice
    _items = std::move(items);
    Preference::Instance().SaveData();
    Reveal();
}

void DialogOpenBox::PressWatchAd() {
    engine::Ref<DialogOpenBox> self(this);
    AdsController::Instance().ShowReward([self] {
        DialogOpenBox* d = self.get();
        if (!d) return;
        AnalyticsController::LogEvent("watchad_openchest");
        d->typeBox = BoxRules::NORMAL;
        d->Open();
    });
}

void DialogOpenBox::PressClose() {
    Hide();
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (game::DialogBox* list = dialogs->DialogBox(); list && list->IsOpen()) list->InitInfo();
}

void DialogOpenBox::Open() {
    _items = BoxRules::OpenFreeBox(typeBox);
    Preference::Instance().SaveData();
    Reveal();
}

void DialogOpenBox::Reset() {
    for (const engine::Ref<BoxItem>& slot : BoxItems)
        if (BoxItem* s = slot.get()) s->gameObject()->SetActive(false);
    SetActive(TextYouGot, false);
}

void DialogOpenBox::ShowButtons(bool shown) {
    SetActive(ButtonOpen, shown);
    SetActive(ButtonClose, shown);
    if (!shown) SetActive(ButtonWatchAd, false);
}

void DialogOpenBox::Reveal() {
    _reveal.Kill();
    Reset();
    ShowButtons(false);
    SetNumBox(GetNumBox());
    SetActive(ButtonWatchAd, false);
    engine::Transform* chest = ImageChest ? ImageChest->transform() : nullptr;
    engine::Ref<DialogOpenBox> self(this);
    AudioController::PlaySound(AUDIO::LOOT_BOX);
    engine::Sequence s = engine::Sequence::Create();
    if (chest) {
        chest->SetLocalScale({1, 1, 1});
        s.Append(engine::DOScale(chest, engine::Vector3{0.95f, 0.75f, 1.0f}, 0.2f)).AppendInterval(0.05f);
        s.Append(engine::DOScale(chest, 1.6f, 0.2f).SetEase(engine::Ease::OutQuart)).AppendInterval(0.1f);
        s.Append(engine::DOScale(chest, 1.3f, 0.1f));
    }
    s.AppendCallback([self] {
        if (DialogOpenBox* d = self.get()) SetActive(d->TextYouGot, true);
    });
    for (size_t j = 0; j < _items.size() && j < BoxItems.size(); ++j) {
        BoxItem* slot = BoxItems[j].get();
        if (!slot) continue;
        engine::Ref<BoxItem> slotRef(slot);
        const BoxItemInfo info = _items[j];
        s.AppendCallback([slotRef, info] {
            BoxItem* item = slotRef.get();
            if (!item) return;
            item->SetInfo(info, info.IsHigh);
            item->transform()->SetLocalScale({0, 0, 1});
            item->gameObject()->SetActive(true);
            AudioController::PlaySound(AUDIO::CARD);
            engine::DOScale(item->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(item);
        });
        if (chest) {
            s.Append(engine::DOLocalRotate(chest, {0, 0, -10}, 0.05f));
            s.Append(engine::DOLocalRotate(chest, {0, 0, 10}, 0.1f));
            s.Append(engine::DOLocalRotate(chest, {0, 0, 0}, 0.05f));
        }
        s.AppendInterval(0.3f);
    }
    if (chest) s.Append(engine::DOScale(chest, 1.0f, 0.25f));
    s.AppendCallback([self] {
        DialogOpenBox* d = self.get();
        if (!d) return;
        d->ShowButtons(true);
        SetActive(d->ButtonWatchAd, d->typeBox == BoxRules::NORMAL && d->GetNumBox() == 0);
    });
    s.SetTarget(this);
    _reveal = s;
}

}  // namespace game
