#include "game/dialogs/DialogDropRate.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rules/BoxDropRates.h"

namespace game {

QV_COMPONENT(DialogDropRate, Popup) {
    f.Add("ButtonClose", &DialogDropRate::ButtonClose)
        .Add("RowTemplate", &DialogDropRate::RowTemplate)
        .Add("Rows", &DialogDropRate::Rows)
        .Add("ItemNames", &DialogDropRate::ItemNames)
        .Add("ItemIcons", &DialogDropRate::ItemIcons)
        .Add("ROW_HEIGHT", &DialogDropRate::ROW_HEIGHT);
}

namespace {
void SetText(engine::Transform* row, const char* child, const std::string& text) {
    engine::Transform* t = row->Find(child);
    if (engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

std::string Percent(int value) { return value > 0 ? std::to_string(value) + "%" : "-"; }
}  // namespace

void DialogDropRate::Awake() {
    Popup::Awake();
    engine::RectTransform* rows = Rows.get();
    const engine::GameObject* prototype = RowTemplate.get();
    if (!rows || !prototype) return;
    for (int item = 0; item < BoxDropRates::ITEM_KINDS; ++item) {
        engine::GameObject* row = engine::Instantiate(prototype, rows, false);
        if (!row) continue;
        row->name = "Row" + std::to_string(item);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
            rt->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(item)});
        const size_t i = static_cast<size_t>(item);
        SetText(row->transform(), "Name", i < ItemNames.size() ? ItemNames[i] : std::string());
        SetText(row->transform(), "Normal", Percent(BoxDropRates::EffectiveRate(0, item)));
        SetText(row->transform(), "Super", Percent(BoxDropRates::EffectiveRate(1, item)));
        SetText(row->transform(), "Mega", Percent(BoxDropRates::EffectiveRate(2, item)));
        if (engine::Transform* icon = row->transform()->Find("Icon"))
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>(); image && i < ItemIcons.size())
                image->sprite = ItemIcons[i];
    }
}

void DialogDropRate::Start() {
    Popup::Start();
    engine::Ref<DialogDropRate> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogDropRate* d = self.get()) d->Hide();
        });
}

engine::Button* DialogDropRate::BackButton() const { return ButtonClose.get(); }

}  // namespace game
