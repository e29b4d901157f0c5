// AchievPanel: the quests tab — today's quests with the bar of claimed quests and its
// three combo chests, and the achievements, on two pages. A claim pays through the rules
// (DataManager::ClaimQuest / ClaimAchieve, or the combo's gems) and saves in the same
// press, before the reward flies to its counter; every "go" leads where the row advances.
//
// What must stay true: a row shows the record's quest or achievement (by index, never a
// copy); a reward is credited once; a combo chest opens only once its count is reached.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"
#include "game/record/QuestInfo.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AchievPanel : public GameState {
public:
    /// One row: Texts Content, Progress and Reward; Buttons Go and Claim; a Done mark.
    engine::Ref<engine::GameObject> QuestRowTemplate;
    engine::Ref<engine::RectTransform> QuestContent;
    engine::Ref<engine::RectTransform> AchieveContent;
    engine::Ref<engine::Text> TextTimeReset;
    std::vector<engine::Ref<engine::Button>> ButtonBonusQuests;
    engine::Ref<engine::RectTransform> ImageProcessQuest;
    engine::Ref<engine::RectTransform> ImageBackgroundProcess;
    engine::Ref<engine::GameObject> PageQuests;
    engine::Ref<engine::GameObject> PageAchieve;
    engine::Ref<engine::Button> ButtonTabQuests;
    engine::Ref<engine::Button> ButtonTabAchieve;
    /// The note under the quests for players below VIP rank 2 (who draw one quest fewer).
    engine::Ref<engine::GameObject> VipRequire;
    float ROW_HEIGHT = 120.0f;
    std::array<int, 3> rewardCombo = {5, 10, 20};
    std::array<bool, 3> doneDailyComBo{};

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Open() override;
    /// Rebuilds both lists from the record.
    void Refresh();
    void ShowPage(int page);
    bool PressClaimQuest(int index);
    bool PressClaimAchieve(int index);
    bool PressCombo(int k);
    /// Claimed quests needed for combo chest `k` (more than 1, 3 and 5).
    static constexpr std::array<int, 3> COMBO_AFTER = {1, 3, 5};
    /// The order the quest rows are shown in, as quest indices: going through the list,
    /// a claimable quest moves to the top and a claimed one to the bottom.
    static std::vector<int> Sort(const std::vector<QuestInfo>& quests);
    /// The rows' entrance: each grows and fades in, the lower ones a little later.
    void StartEffect();

private:
    void Build(engine::RectTransform* content, std::vector<engine::Ref<engine::GameObject>>& rows, size_t count);
    void GoQuest(int index);
    void GoAchieve(int index);
    /// Claimed rows are dimmed; a row without a fade group gets one.
    static void SetRowAlpha(engine::GameObject* row, float alpha);
    std::vector<engine::Ref<engine::GameObject>> _questRows, _achieveRows;
    float time_ = 0.0f;
};

}  // namespace game
