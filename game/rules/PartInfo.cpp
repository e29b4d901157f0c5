/*
 * Raises a part's authored drop rate by the card buff.
 */
#include "game/rules/PartInfo.h"

#include "game/rules/DataManager.h"

namespace game {

float PartInfo::GetDeadDropRate() const {
    const float rate = static_cast<float>(DeadDropRate);
    // A rate of 10 with a buff of 25 gives 12.5, hence the float.
    return rate + rate * DataManager::Instance().GetTotalBuffCard(CardType::LUCKY) / 100.0f;
}

}  // namespace game
