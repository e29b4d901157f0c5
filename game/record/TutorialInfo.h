// TutorialInfo: the one-time tutorial hints still to show; each flag is cleared once
// its hint has been shown.
#pragma once

#include <string_view>

#include "game/record/RecordFields.h"

namespace game {

struct TutorialInfo {
    static constexpr std::string_view TYPE_NAME = "TutorialInfo";

    bool FirstPowerUp = true;
    bool FirstDamaged = true;
    bool FirstPart = true;
    bool FirstUpgrade = true;
    bool FirstChangePart = true;

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("FirstPowerUp", self.FirstPowerUp);
        visit("FirstDamaged", self.FirstDamaged);
        visit("FirstPart", self.FirstPart);
        visit("FirstUpgrade", self.FirstUpgrade);
        visit("FirstChangePart", self.FirstChangePart);
    }
    bool operator==(const TutorialInfo&) const = default;
};

}  // namespace game
