#include "game/dialogs/RewardItem.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(RewardItem, BaseController) {
    f.Add("ImageIcon", &RewardItem::ImageIcon).Add("Textvalue", &RewardItem::Textvalue);
}

}  // namespace game
