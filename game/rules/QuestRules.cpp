/*
 * Creates a daily quest from per-kind tables, advances it and builds its text. Progress by a step,
 * a set value or a finished match ends in Reach, which holds the cap and the change from RUNNING
 * to DONE. Match progress picks a step by quest kind and passes it to AddValue.
 */
#include "game/rules/QuestRules.h"

#include <algorithm>

#include "game/app/FormatUtil.h"
#include "game/app/TextData.h"
#include "game/rules/MatchData.h"

namespace game {

namespace {
size_t KindIndex(QuestType type) { return static_cast<size_t>(type); }
// A negative kind turns into a huge index through the size_t cast, so this one comparison rejects
// both ends.
bool KnownKind(QuestType type) { return KindIndex(type) < QuestRules::_values.size(); }
}  // namespace

void QuestRules::Init(QuestInfo& quest, QuestType type, int value1, int value2, int vipRank) {
    quest.QuestType = type;
    // A kind outside the tables gets target 1 and no reward.
    quest.Value = KnownKind(type) ? _values[KindIndex(type)] : 1;
    quest.CurrentValue = 0;
    quest.Reward = KnownKind(type) ? _rewards[KindIndex(type)] : 0;
    if (vipRank > 4) quest.Reward *= 2;
    quest.Value1 = value1;
    quest.Value2 = value2;
    quest.Status = QuestStatus::RUNNING;
}

// With Value 250 and 240 reached, adding 30 stores 250, not 270, and a running quest turns DONE. A
// quest in another state keeps its Status.
void QuestRules::Reach(QuestInfo& quest, long long total) {
    quest.CurrentValue = static_cast<int32_t>(std::min<long long>(quest.Value, total));
    if (total >= quest.Value && quest.Status == QuestStatus::RUNNING) quest.Status = QuestStatus::DONE;
}

// Widened before the addition so that the sum cannot overflow int.
void QuestRules::AddValue(QuestInfo& quest, int v) { Reach(quest, static_cast<long long>(quest.CurrentValue) + v); }

void QuestRules::UpdateValue(QuestInfo& quest, int v) { Reach(quest, v); }

void QuestRules::UpdateValue(QuestInfo& quest, const MatchData& m) {
    // Both ends count: Value1 3 and Value2 5 take stages 3, 4 and 5, which GetDes shows as 4 to 6.
    const bool inWindow = quest.Value1 <= m.Stage && m.Stage <= quest.Value2;
    int add = 0;
    switch (quest.QuestType) {
        case QuestType::KILL_ENEMY:
            add = m.EnemyDestroy;
            break;
        case QuestType::KILL_ENEMY_ENDLESS:
            add = m.IsEndless ? m.EnemyDestroy : 0;
            break;
        case QuestType::WIN_GAME:
            add = m.IsWin && inWindow ? 1 : 0;
            break;
        case QuestType::USER_SUPER_BOOSTER:
            add = m.NumUseSuperBooster;
            break;
        case QuestType::PLAY_ENDLESS_MODE:
            add = m.IsEndless ? 1 : 0;
            break;
        case QuestType::PLAY_NORMAL:
            add = m.IsEndless ? 0 : 1;
            break;
        case QuestType::DESTROY_BOSS:
            add = inWindow ? m.BossDestroy : 0;
            break;
        case QuestType::USE_BOOSTER:
            add = m.NumBooster;
            break;
        default:
            return;  // advanced from the menus, not by matches
    }
    AddValue(quest, add);
}

std::string QuestRules::GetDes(const QuestInfo& quest) {
    const auto text = TextData::At(TextData::QUEST_DES, static_cast<int>(quest.QuestType));
    if (quest.QuestType == QuestType::WIN_GAME || quest.QuestType == QuestType::DESTROY_BOSS)
        return FormatUtil::Format(text, quest.Value, quest.Value1 + 1, quest.Value2 + 1);
    return FormatUtil::Format(text, quest.Value);
}

bool QuestRules::IsIngame(const QuestInfo& quest) {
    switch (quest.QuestType) {
        case QuestType::KILL_ENEMY:
        case QuestType::WIN_GAME:
        case QuestType::USER_SUPER_BOOSTER:
        case QuestType::PLAY_NORMAL:
        case QuestType::DESTROY_BOSS:
        case QuestType::USE_BOOSTER:
            return true;
        default:
            return false;
    }
}

}  // namespace game
