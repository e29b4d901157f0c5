#include "game/dialogs/DialogNoti.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(DialogNoti, Popup) {
    f.Add("ButtonClose", &DialogNoti::ButtonClose)
        .Add("TextTitle", &DialogNoti::TextTitle)
        .Add("TextContent", &DialogNoti::TextContent)
        .Add("ButtonOk", &DialogNoti::ButtonOk);
}

void DialogNoti::Start() {
    Popup::Start();
    engine::Ref<DialogNoti> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogNoti* d = self.get()) d->Hide();
        });
    if (engine::Button* ok = ButtonOk.get())
        ok->onClick.AddListener([self] {
            if (DialogNoti* d = self.get()) d->PressOk();
        });
}

engine::Button* DialogNoti::BackButton() const { return ButtonClose.get(); }

void DialogNoti::PressOk() {
    // The callback is taken before the notice hides and runs after, so a callback
    // that opens the next notice (this same dialog) is not hidden straight away.
    CallBack confirmed = std::exchange(callBack, nullptr);
    Hide();
    if (confirmed) confirmed();
}

void DialogNoti::Show(std::string_view content) {
    if (engine::Text* text = TextContent.get()) text->SetText(content);
    callBack = nullptr;
    Popup::Show();
}

void DialogNoti::Show(std::string_view content, std::string_view title, const engine::Color& titleColor) {
    if (engine::Text* text = TextTitle.get()) {
        text->SetText(title);
        text->SetColor(titleColor);
    }
    Show(content);
}

void DialogNoti::Show(std::string_view content, std::string_view title) { Show(content, title, engine::Color::white); }

void DialogNoti::Show(std::string_view content, std::string_view title, CallBack onOk) {
    Show(content, title);
    callBack = std::move(onOk);
}

}  // namespace game
