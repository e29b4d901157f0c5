// QuestInGame: one daily-quest banner of the in-play HUD. Opened at the start of a
// campaign match, it waits its delay, slides in from its authored place to x = 0,
// holds, slides back and destroys itself.
//
// What must stay true: the progress bar never runs past its full width (a quest whose
// count went beyond its target, or one without a target, shows a full bar); the
// banner moves on real time, so slow motion does not keep it over the field.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct QuestInfo;

class QuestInGame : public BaseController {
public:
    /// Seconds of each slide and of the hold between them.
    static constexpr float SLIDE_SECONDS = 0.4f;
    static constexpr float HOLD_SECONDS = 3.0f;

    /// The quest's description.
    engine::Ref<engine::Text> TextContent;
    /// "current/target".
    engine::Ref<engine::Text> TextProgress;
    /// The progress bar (its width is WProgress × the share done).
    engine::Ref<engine::RectTransform> ImageProgress;
    /// Full width of the progress bar, canvas units.
    float WProgress = 200.0f;
    /// The quest kind's icon.
    engine::Ref<engine::Image> ImageIcon;

    /// Fills the banner from `questInfo` and runs its slide after `delay` seconds.
    void Open(const QuestInfo& questInfo, float delay);
};

}  // namespace game
