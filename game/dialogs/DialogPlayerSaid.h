// DialogPlayerSaid: the speech panel of the tutorial stage and of the one-time hints.
// It slides in with the pilot's portrait (the equipped main ship's pilot) or the
// guide's, and once it is in place types its line with the typewriter. The backdrop
// dims the field only when asked (isBlur), darker for the last line of a lesson (isEnd).
//
// What must stay true: the line starts typing only when the slide has completed, so a
// panel shown again mid-slide never types the old line; the backdrop colour is the
// authored one (_blurColor2), captured once when the dialog is created.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/dialogs/SlideDialog.h"

namespace engine {
class Image;
}

namespace game {

class TextTalk;

class DialogPlayerSaid : public SlideDialog {
public:
    /// Backdrop alpha behind the last line of a lesson.
    static constexpr float END_ALPHA = 0.9f;

    /// The pilot's portrait.
    engine::Ref<engine::Image> ImageCharacter;
    /// The guide's portrait.
    engine::Ref<engine::Image> ImageNPC;
    /// The typewriter of the line.
    engine::Ref<game::TextTalk> TextTalk;

    /// Captures the authored backdrop colour.
    void Awake() override;
    /// Shows `text` said by the guide (`isNPC`) or the pilot; the backdrop shows when
    /// `isBlur`, nearly opaque when `isEnd`.
    void Show(std::string_view text, bool isNPC, bool isEnd, bool isBlur);
    using SlideDialog::Show;
    /// The backdrop fades to its colour for this line; the slide starts.
    void ShowEffect() override;
    /// The slide is complete: the line starts typing.
    void OnShowComplete() override;

    /// The line being shown.
    const std::string& text() const { return _text; }

private:
    std::string _text;
    engine::Color _blurColor2 = engine::Color::clear;
    bool _isEnd = false;
};

}  // namespace game
