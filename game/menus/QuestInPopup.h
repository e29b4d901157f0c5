// QuestInPopup: one daily quest's progress line on a result page — its text, its count
// and a bar that fills to the progress, with a done mark once its target is reached.
//
// What must stay true: the bar's width is WProgress × progress (never past WProgress,
// never negative, 0 for a quest without a target); the fill runs on unscaled time.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct QuestInfo;

class QuestInPopup : public BaseController {
public:
    /// Shown when the quest is done or claimed.
    engine::Ref<engine::Image> ImageDone;
    /// The quest's description.
    engine::Ref<engine::Text> TextContent;
    /// "current/target".
    engine::Ref<engine::Text> TextProgress;
    /// The progress bar, sized by its width.
    engine::Ref<engine::Image> ImageProgress;
    /// The bar's width at full progress.
    float WProgress = 300.0f;

    /// Fills the line from `questInfo`.
    void SetInfo(const QuestInfo& questInfo);
};

}  // namespace game
