// Toast: a transient message for soft refusals (a locked feature, an unmet
// requirement). It pops in like any dialog; SHOWN_SECONDS later its message fades out
// over FADE_SECONDS while rising RISE units (all three in Toast.cpp), and the toast
// hides itself. A new toast while one shows replaces the text and starts the timing
// again.
//
// What must stay true: the fade and the rise run on game (scaled) time; FadeGroup is
// a child of Group, not Group itself (the pop-in kills the tweens of Group's
// transform, the rise among them); the message group lets touches through
// (authored blocksRaycasts false), so a toast never blocks play or menus.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class Toast : public Popup {
public:
    /// The fading group holding the message.
    engine::Ref<engine::CanvasGroup> FadeGroup;
    /// The message.
    engine::Ref<engine::Text> Text_;

    /// Shows `text`, then fades it away after SHOWN_SECONDS.
    void Show(std::string_view text);
    using Popup::Show;
    /// A toast never stands in the way, of Escape and Back neither.
    bool IsModal() const override { return false; }
};

}  // namespace game
