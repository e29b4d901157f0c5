// RankItem: one row of the rank dialog — medal or rank number, avatar, name, VIP
// badge, level, stars, endless score and country flag — for one ranking row.
//
// What must stay true: the name shows in upper case, cut to NAME_LENGTH characters;
// ranks 1 to 3 show their medal (SpRanks) and hide the number, others the reverse;
// the background is ColorTop for ranks 1 to 3, ColorNormal below, then ColorMe when the
// row is the player's own; pictures are fetched only while the row is visible, and a
// failed fetch leaves the default picture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/app/BaseController.h"
#include "game/services/UserInfoEntity.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class RankItem : public BaseController {
public:
    /// Characters of a name shown.
    static constexpr size_t NAME_LENGTH = 15;

    engine::Ref<engine::Image> ImageRank;
    engine::Ref<engine::Text> TextRank;
    engine::Ref<engine::Image> ImageAvatar;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Image> ImageVipIcon;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextStar;
    engine::Ref<engine::Text> TextEndless;
    engine::Ref<engine::Image> ImageFlag;
    engine::Color ColorTop = engine::Color::white;
    engine::Color ColorNormal = engine::Color::white;
    engine::Color ColorMe = engine::Color::white;
    engine::Ref<engine::Image> Background;
    std::vector<const engine::Sprite*> SpRanks;

    /// Shows `row` (see the header comment).
    void SetInfo(const UserInfoEntity::Param& row);
    /// A row set and shown again fetches its pictures again.
    void OnEnable() override;
    /// The row shown.
    const UserInfoEntity::Param& Info() const { return _info; }
    /// The name as a row shows it.
    static std::string DisplayName(const std::string& name);

private:
    void LoadPictures();

    UserInfoEntity::Param _info;
    bool _hasInfo = false;
};

}  // namespace game
