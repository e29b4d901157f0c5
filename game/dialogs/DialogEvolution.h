// DialogEvolution: raises a part's rank with pieces. It shows the part before and after
// (the next rank's look), the attack value now and doubled, the rank reached ("S" or
// "SS"), how far the maximum level rises (+20, then +10), the skill the rank opens and
// the pieces collected out of PartUpgrade::EVOLVE_PIECES. With enough pieces its button
// evolves the part (PartUpgrade::Evolve), closes, refreshes the detail card it was opened
// from and celebrates the new rank (DialogNewDevice); with fewer it is greyed and does
// nothing.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/app/GameTypes.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

struct Part;
class UpgradeItem;

class DialogEvolution : public Popup {
public:
    engine::Ref<engine::SkeletonGraphic> PartOld;
    engine::Ref<engine::SkeletonGraphic> PartNew;
    engine::Ref<engine::SkeletonGraphic> PartTinyOld;
    engine::Ref<engine::SkeletonGraphic> PartTinyNew;
    engine::Ref<engine::Image> ImagePowerCoreOld;
    engine::Ref<engine::Image> ImagePowerCoreNew;
    engine::Ref<engine::Text> TextOldPower;
    engine::Ref<engine::Text> TextNewPower;
    engine::Ref<engine::Text> TextRank;
    engine::Ref<engine::Text> TextMorelevel;
    engine::Ref<engine::Text> TextSkill;
    engine::Ref<engine::Image> ImageSkill;
    engine::Ref<engine::Image> ImageSkill2;
    /// Three star images: the two rank S adds, the one rank SS adds.
    std::vector<engine::Ref<engine::GameObject>> ImageMoreStars;
    engine::Ref<engine::Image> ProgressBarPieces;
    engine::Ref<engine::Text> TextPieces;
    engine::Ref<engine::Image> ImageIconPiece;
    engine::Ref<engine::Button> ButtonUpgrade;
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::GameObject> TextNeedMorePieces;

    /// The part and card it was opened for.
    game::PartType PartKind = game::PartType::MAIN;
    int PartId = 0;
    engine::Ref<game::UpgradeItem> Card;

    void Start() override;
    void Show(const Part& part, game::UpgradeItem* upgradeItem);
    using Popup::Show;
    engine::Button* BackButton() const override;
    /// Evolves the part when it has the pieces; false (nothing changes) otherwise.
    bool PressUpgrade();
};

}  // namespace game
