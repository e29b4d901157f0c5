#include "game/dialogs/TutorialController.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/dialogs/TextTalk.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(TutorialController, SlideDialog) {
    f.Add("TextTalk", &TutorialController::TextTalk)
        .Add("GoArrow", &TutorialController::GoArrow)
        .Add("ImageArrow", &TutorialController::ImageArrow)
        .Add("GirlTalk", &TutorialController::GirlTalk);
}

void TutorialController::Start() {
    SlideDialog::Start();
    // The arrow bobs; with less motion it points, still.
    if (engine::RectTransform* arrow = ImageArrow.get(); arrow && !MenuMotion::Reduced(*arrow))
        engine::DOAnchorPosY(arrow, arrow->anchoredPosition.y + BOB_HEIGHT, BOB_SECONDS)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
}

void TutorialController::ShowTutorial(engine::Button* focusButton, std::string_view text, bool isGirlTalk) {
    // Has to come before the new button is recorded below, since that overwrites the only note of
    // where the earlier one belongs.
    GiveButtonBack();
    Show();
    if (game::TextTalk* talk = TextTalk.get()) talk->SetText({});
    // Copied because the line is typed only in OnShowComplete, when the caller's view may no
    // longer be valid.
    _text.assign(text.data(), text.size());
    if (engine::GameObject* girl = GirlTalk.get()) girl->SetActive(isGirlTalk);
    if (!focusButton) return;

    engine::Transform* button = focusButton->transform();
    // The button goes under the dialog's root, above the backdrop and the sliding panel,
    // so the slide never carries it away from its place on the screen.
    engine::Transform* panel = transform();
    if (engine::RectTransform* holder = GoArrow.get()) {
        engine::Transform* space = holder->parent() ? holder->parent() : panel;
        const engine::Vector3 at = space->InverseTransformPoint(button->position());
        // Placed through its anchored position, which the layout keeps (a bare local
        // move would be laid over again when the holder wakes).
        holder->EnsureLayout();
        const engine::Vector3 now = holder->localPosition();
        // Shifts the anchored position by the gap between where the holder is and where it should
        // be, so its anchors don't matter. With the button at (100, -200) and the holder at (40,
        // 0), the shift is (60, -125).
        holder->SetAnchoredPosition(holder->anchoredPosition +
                                    engine::Vector2{at.x - now.x, at.y + ARROW_ABOVE - now.y});
        holder->gameObject()->SetActive(true);
    }
    _currentButton = focusButton;
    _parentButon = button->parent();
    // Parent and index are read before SetParent changes them.
    _siblingIndex = button->GetSiblingIndex();
    button->SetParent(panel, true);
    button->SetAsLastSibling();
}

void TutorialController::OnShowComplete() {
    if (game::TextTalk* talk = TextTalk.get()) talk->SetText(_text);
    engine::Button* button = _currentButton.get();
    if (!button) return;
    std::erase_if(_wired, [](const engine::Ref<engine::Button>& b) { return !b.IsAlive(); });
    if (std::find(_wired.begin(), _wired.end(), engine::Ref<engine::Button>(button)) != _wired.end()) return;
    _wired.emplace_back(button);
    engine::Ref<TutorialController> self(this);
    engine::Ref<engine::Button> pressed(button);
    button->onClick.AddListener([self, pressed] {
        TutorialController* panel = self.get();
        // The listener stays on the button after the lesson, so it acts only while this panel is
        // active and borrowing that very button; at other times a press does nothing here.
        if (panel && panel->gameObject()->activeSelf() && panel->_currentButton == pressed) panel->Hide();
    });
}

void TutorialController::Hide() {
    SlideDialog::Hide();
    if (engine::RectTransform* holder = GoArrow.get()) holder->gameObject()->SetActive(false);
    GiveButtonBack();
}

engine::Button* TutorialController::currentButton() const { return _currentButton.get(); }

void TutorialController::GiveButtonBack() {
    engine::Button* button = _currentButton.get();
    // Cleared before the null test, so a destroyed button is forgotten too and a second call finds
    // nothing to return.
    _currentButton.Reset();
    if (!button) return;
    engine::Transform* t = button->transform();
    t->SetParent(_parentButon.get(), true);
    // The index counts among the old parent's children, so it can be set only once the button is
    // back under it.
    t->SetSiblingIndex(_siblingIndex);
    _parentButon.Reset();
}

}  // namespace game
