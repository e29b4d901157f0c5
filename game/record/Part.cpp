#include "game/record/Part.h"

namespace game {

std::string Part::GetNameSkin(int32_t rank) const {
    switch (static_cast<PartType>(Type)) {
        case PartType::MAIN:
            return rank <= 0 ? "lv1" : rank == 1 ? "lv2" : "lv3";
        case PartType::SUB:
            return "s" + std::to_string(Id + 1) + (rank <= 0 ? "" : rank == 1 ? "_lv2" : "_lv3");
        default:
            return "";
    }
}

}  // namespace game
