#include "game/app/TextData.h"

#include "game/record/Part.h"

namespace game {

namespace {
// The kind arrives as a plain int, so the enumerators are converted once here to serve as case
// labels.
constexpr int PART_MAIN = static_cast<int>(PartType::MAIN);
constexpr int PART_SUB = static_cast<int>(PartType::SUB);
constexpr int PART_COREPOWER = static_cast<int>(PartType::COREPOWER);
}  // namespace

std::string TextData::GetSkillDescription(int partType, int partId, int skillId) {
    // Starts empty and stays so for an unknown kind, which makes the result an empty string rather
    // than an error.
    Text text;
    switch (partType) {
        case PART_MAIN:
            text = skillId == 0   ? At(SHIP_SKILL, partId)
                   : skillId == 1 ? SHIP_SKILLS
                   : skillId == 2 ? SHIP_SKILLSS
                                  : Text();
            break;
        case PART_SUB:
            text = skillId == 0   ? At(TINY_SHIP_SKILL, partId)
                   : skillId == 1 ? TINY_SHIP_SKILLS
                   : skillId == 2 ? TINY_SHIP_SKILLSS
                                  : Text();
            break;
        case PART_COREPOWER:
            text = skillId == 0   ? At(POWERCORE_SKILL, partId)
                   : skillId == 1 ? POWERCORE_SKILLS
                   : skillId == 2 ? POWERCORE_SKILLSS
                                  : Text();
            break;
        default:
            break;
    }
    return std::string(text);
}

std::string TextData::GetSkillDescription(const Part& part, int skillId) {
    return GetSkillDescription(part.Type, part.Id, skillId);
}

}  // namespace game
