// SkillDetail: the tooltip of the upgrade tab's skill icons, shared by the three detail
// cards: it fades in with the skill's icon and description while an icon is held, with a
// note on how to open a skill still locked, and fades out when it is let go.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

struct Part;
class UpgradeItem;

class SkillDetail : public BaseController {
public:
    /// Seconds of the fade in and out.
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextDes;
    engine::Ref<engine::CanvasGroup> FadeGroup;

    /// Shows skill `idSkill` (0, 1, 2) of `part`.
    void Show(const Part& part, game::UpgradeItem* upgradeItem, int idSkill);
    void Hide();
};

}  // namespace game
