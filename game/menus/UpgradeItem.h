// UpgradeItem: the detail card of the upgrade tab for the focused part of one kind —
// its picture, name, description, attack value, stars and level pips, rank, pieces, the
// three skills, and the buttons to upgrade or unlock with coins or gems, to evolve, to
// use the part for the next match (paid, or free from VIP rank 6 and for the default)
// and to make it the default. What the buttons cost and do is PartUpgrade's; the card
// shows it and makes each step felt: a sound, the power-up flash on the picture, the
// level text pulsing and the attack value rolling up to its new number.
//
// What must stay true:
// - The card holds the part by kind and Id (ItemInfo looks it up), never by address.
// - A refused payment changes nothing on the card.
// - The upgrade buttons are shown only below the maximum level, the evolve button only
//   below rank SS.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct Part;
class SelectPart;
class SkillDetail;

class UpgradeItem : public BaseController {
public:
    /// Colour of a level pip reached.
    static constexpr engine::Color PIP_ON{72.0f / 255.0f, 158.0f / 255.0f, 234.0f / 255.0f, 1.0f};
    /// Seconds after the upgrade lesson's upgrade before the home tab comes back.
    static constexpr float LESSON_HOME_DELAY = 0.4f;
    /// Seconds the attack value takes to roll to its new number.
    static constexpr float ROLL_TIME = 0.5f;

    engine::Ref<game::SelectPart> SelectPart_;
    /// The kind this card shows.
    game::PartType PartType = game::PartType::MAIN;
    engine::Ref<engine::SkeletonGraphic> AnimatedIcon;
    engine::Ref<engine::Image> ImagePowerCore1;
    engine::Ref<engine::Image> ImageAvatar;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Text> TextDescription;
    engine::Ref<engine::Text> TextPower;
    /// Six star images and ten level pips.
    std::vector<engine::Ref<engine::Image>> ImageStars;
    std::vector<engine::Ref<engine::Image>> ImageLevel;
    engine::Ref<engine::Text> TextCurrentLevel;
    engine::Ref<engine::GameObject> TextMaxRank;
    /// The rank letter ("", "S", "SS") beside the name.
    engine::Ref<engine::Text> TextRank;
    engine::Ref<engine::Text> TextUpgrade;
    engine::Ref<engine::Button> ButtonUpgradeCoin;
    engine::Ref<engine::Button> ButtonUpgradeGem;
    engine::Ref<engine::Text> TextPriceCoin;
    engine::Ref<engine::Text> TextPriceGem;
    /// The pieces bar (a filled image) with its caption, the "ready" arrow, the evolve button.
    engine::Ref<engine::Image> ProgressBarPiece;
    engine::Ref<engine::Text> TextPiece;
    engine::Ref<engine::GameObject> PieceGroup;
    engine::Ref<engine::Transform> ImageUp;
    engine::Ref<engine::Button> ButtonUpgradeStar;
    engine::Ref<engine::Button> ButtonSwicth;
    engine::Ref<engine::Button> ButtonSwicthFree;
    engine::Ref<engine::GameObject> TextSwicth;
    engine::Ref<engine::Text> TextPriceSwitch;
    engine::Ref<engine::Button> ButtonDefault;
    engine::Ref<engine::GameObject> ImageDefault;
    engine::Ref<engine::GameObject> TextSelected;
    /// The three skill icons; holding one shows the tooltip.
    std::vector<engine::Ref<engine::Button>> Skills;
    /// The shared tooltip (given by the panel).
    engine::Ref<game::SkillDetail> SkillDetail_;

    /// Id of the part shown and the default and current ids of its kind when last shown.
    int ItemId = 0;
    int idDefault = 0;
    int idCurrent = 0;
    int priceUpgradeCoin = 0;
    int priceUpgradeGem = 0;

    /// The part shown, or null.
    Part* ItemInfo() const;

    /// Wires the buttons.
    void Start() override;
    /// The skill tooltip follows the skill icon held.
    void Update() override;

    /// Shows `info`, `idDefault_` and `idCurrent_` being its kind's default and current ids.
    void SetInfo(const Part& info, int idDefault_, int idCurrent_);
    void SetLevel(int level);
    void SetStar(int star);
    void SetDefault(int idDefault_, int idCurrent_);
    /// Upgrades (or unlocks) with coins (`byGold`) or gems.
    void Upgrade(bool byGold);
    /// Uses the part for the next match.
    void Change();
    /// Shows the part again and refreshes the panel's thumbnails.
    void RefeshInfo();
    /// Where a new or evolved part's celebration flies back to.
    engine::Transform* GetIconTransform() const;

    void OnSkillDown(int skill);
    void OnSkillUp();

private:
    void PressSwitch();
    void PressDefault();
    void PressEvolve();
    void Celebrate(bool levelled, int oldPower);
    /// The panel's home-tab step after the upgrade lesson.
    engine::Routine _LessonDone();

    int _heldSkill = -1;
};

}  // namespace game
