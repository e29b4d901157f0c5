// DialogSupplyDrop: the desktop build's stand-in for a rewarded video — a short card
// that announces an incoming supply drop, fills its bar over SUPPLY_DROP_SECONDS of
// real time and then offers COLLECT. SKIP, the close button or Escape ends it at any
// moment without the reward.
//
// What must stay true: COLLECT cannot be pressed before the bar is full; the card
// answers each Show once — `complete` after COLLECT, `skip` otherwise — and hides.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class DialogSupplyDrop : public Popup {
public:
    /// Seconds of real time before the reward can be collected.
    static constexpr float SUPPLY_DROP_SECONDS = 3.0f;

    engine::Ref<engine::Text> TextStatus;
    engine::Ref<engine::Image> ImageBar;
    engine::Ref<engine::Button> ButtonSkip;
    engine::Ref<engine::Button> ButtonCollect;

    void Start() override;
    engine::Button* BackButton() const override;
    /// Opens the card; `complete` after COLLECT, `skip` after SKIP.
    void Show(std::function<void()> complete, std::function<void()> skip);
    using Popup::Show;
    void PressCollect();
    void PressSkip();
    /// True once COLLECT may be pressed.
    bool Ready() const { return _ready; }

private:
    engine::Routine Countdown();
    void End(bool collected);

    std::function<void()> _complete, _skip;
    engine::RoutineHandle _countdown;
    bool _ready = false;
    bool _open = false;
};

}  // namespace game
