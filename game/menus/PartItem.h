// PartItem: one thumbnail of the upgrade tab's row of parts — the part's picture, its
// focus frame and the mark of the part chosen for the next match. A locked part is drawn
// faded (its skeletal picture in grey). A click focuses the part in its row (SelectPart).
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class PartItem : public BaseController {
public:
    int PartId = 0;
    game::PartType PartType = game::PartType::MAIN;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::GameObject> ImageFocus;
    /// Marks the part chosen for the next match.
    engine::Ref<engine::GameObject> ImageCurrent;
    engine::Ref<engine::SkeletonGraphic> AnimatedIcon;
    bool IsUnlock = false;

    /// Marks, colours and picture for a part unlocked or not, `idCurrent` being the one
    /// chosen for the next match; with `setfocus` the focus frame follows that mark.
    void SetInfo(bool isUnlock, int idCurrent, bool setfocus);
    void SetFocus(bool focus);
};

}  // namespace game
