// The quests tab's order of rows: what can be claimed comes first, what was claimed goes last,
// each move made going down the list as the record holds it.
#include <gtest/gtest.h>

#include <vector>

#include "game/menus/AchievPanel.h"
#include "game/record/QuestInfo.h"

namespace {

std::vector<game::QuestInfo> WithStatuses(const std::vector<int>& statuses) {
    std::vector<game::QuestInfo> quests(statuses.size());
    for (size_t i = 0; i < statuses.size(); ++i) quests[i].Status = statuses[i];
    return quests;
}

TEST(QuestRowOrder, ClaimableRowsRiseAndClaimedRowsSink) {
    struct Case {
        const char* what;
        std::vector<int> statuses, shown;
    };
    const Case cases[] = {
        {"nothing to claim keeps the list order", {0, 0, 0}, {0, 1, 2}},
        {"a claimed quest goes to the bottom", {2, 0, 0}, {1, 2, 0}},
        {"a claimable quest comes to the top", {0, 1, 0}, {1, 0, 2}},
        {"the later of two claimable quests ends on top", {1, 0, 1}, {2, 0, 1}},
        {"claimed quests keep their order at the bottom", {2, 1, 2, 0}, {1, 3, 0, 2}},
        {"no quests", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game::AchievPanel::Sort(WithStatuses(c.statuses)), c.shown);
    }
}

}  // namespace
