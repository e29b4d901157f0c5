#include "game/dialogs/RankItem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/services/FacebookHelper.h"
#include "game/services/RemoteImage.h"
#include "game/services/ServerAddress.h"

namespace game {

QV_COMPONENT(RankItem, BaseController) {
    f.Add("ImageRank", &RankItem::ImageRank)
        .Add("TextRank", &RankItem::TextRank)
        .Add("ImageAvatar", &RankItem::ImageAvatar)
        .Add("TextName", &RankItem::TextName)
        .Add("ImageVipIcon", &RankItem::ImageVipIcon)
        .Add("TextLevel", &RankItem::TextLevel)
        .Add("TextStar", &RankItem::TextStar)
        .Add("TextEndless", &RankItem::TextEndless)
        .Add("ImageFlag", &RankItem::ImageFlag)
        .Add("ColorTop", &RankItem::ColorTop)
        .Add("ColorNormal", &RankItem::ColorNormal)
        .Add("ColorMe", &RankItem::ColorMe)
        .Add("Background", &RankItem::Background)
        .Add("SpRanks", &RankItem::SpRanks);
}

std::string RankItem::DisplayName(const std::string& name) {
    // Whole UTF-8 characters: a cut never splits one.
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < name.size() && characters < NAME_LENGTH;) {
        const auto c = static_cast<unsigned char>(name[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::string piece = name.substr(i, length);
        if (length == 1) piece[0] = static_cast<char>(std::toupper(c));
        out += piece;
        i += length;
        ++characters;
    }
    return out;
}

void RankItem::SetInfo(const UserInfoEntity::Param& row) {
    _info = row;
    _hasInfo = true;
    if (engine::Text* t = TextRank.get()) t->SetText(row.Rank > 0 ? std::to_string(row.Rank) : "-");
    if (engine::Text* t = TextName.get()) t->SetText(DisplayName(row.Name));
    if (engine::Image* vip = ImageVipIcon.get()) {
        game::TemplateController* templates = GameController::TemplateController.get();
        const auto* badges = templates ? &templates->SpritesVip : nullptr;
        if (badges && !badges->empty()) {
            const int last = static_cast<int>(badges->size()) - 1;
            vip->sprite = (*badges)[static_cast<size_t>(std::clamp(row.Vip_Tier, 0, last))];
        }
    }
    if (engine::Text* t = TextLevel.get()) t->SetText(std::to_string(row.Level + 1));
    if (engine::Text* t = TextStar.get()) t->SetText(std::to_string(row.Star));
    if (engine::Text* t = TextEndless.get()) t->SetText(std::to_string(row.Endless_Point));
    if (engine::Image* bg = Background.get()) {
        bg->SetColor(row.Rank >= 1 && row.Rank <= 3 ? ColorTop : ColorNormal);
        FacebookHelper* social = GameController::FacebookHelper.get();
        if (social && !row.Id_Facebook.empty() && row.Id_Facebook == social->MyInfo.Id_Facebook) bg->SetColor(ColorMe);
    }
    const bool medal = row.Rank >= 1 && row.Rank <= 3;
    if (engine::Image* image = ImageRank.get()) {
        if (medal && static_cast<size_t>(row.Rank) <= SpRanks.size()) image->sprite = SpRanks[row.Rank - 1];
        image->gameObject()->SetActive(medal);
    }
    if (engine::Text* t = TextRank.get()) t->gameObject()->SetActive(!medal);
    if (gameObject()->activeInHierarchy()) LoadPictures();
}

void RankItem::OnEnable() {
    if (_hasInfo) LoadPictures();
}

void RankItem::LoadPictures() {
    engine::Ref<RankItem> self(this);
    StartCoroutine(
        RemoteImage::Download(FacebookHelper::GetAvatarUrl(_info.Id_Facebook), [self](const engine::Sprite* sprite) {
            if (RankItem* item = self.get())
                if (engine::Image* avatar = item->ImageAvatar.get()) {
                    avatar->sprite = sprite;
                    avatar->SetColor(engine::Color::white);
                }
        }));
    if (ImageFlag.get())
        StartCoroutine(RemoteImage::Download(ServerAddress::Flag(_info.Country), [self](const engine::Sprite* sprite) {
            if (RankItem* item = self.get())
                if (engine::Image* flag = item->ImageFlag.get()) {
                    flag->sprite = sprite;
                    flag->gameObject()->SetActive(true);
                }
        }));
}

}  // namespace game
