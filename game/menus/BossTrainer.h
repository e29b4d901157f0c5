// BossTrainer: the boss trainer, a page of the Main screen reached from the stage map.
// It lists every boss and mini-boss of the campaign, in the order the campaign meets
// them: one the player has reached (the stage that brings it is open) can be fought at
// once as a practice (Practice); a locked one says which stage opens it. A toggle above
// the list keeps the ship alive in the next practice. The end of a practice opens this
// page again.
//
// Rows are made from RowTemplate under ListContent when the page opens, one per boss,
// named after the boss's template ("boss2", "miniboss1").
//
// What must stay true: a locked boss never starts a practice; starting one spends
// nothing (no energy, no booster) and leaves the saved record as it was.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/match/BossPractice.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BossTrainer : public GameState {
public:
    engine::Ref<engine::Button> ButtonBack;
    /// The keep-alive toggle and its two looks.
    engine::Ref<engine::Button> ButtonKeepAlive;
    engine::Ref<engine::GameObject> KeepAliveOn;
    engine::Ref<engine::GameObject> KeepAliveOff;
    /// Where the rows go, and the template of one.
    engine::Ref<engine::RectTransform> ListContent;
    engine::Ref<engine::GameObject> RowTemplate;

    /// Canvas units from one row to the next.
    static constexpr float ROW_STEP = 150.0f;
    /// "REACH STAGE {0} TO UNLOCK".
    static constexpr const char* UNLOCK_TEXT = "REACH STAGE {0} TO UNLOCK";

    /// One boss as the list shows it.
    struct Entry {
        BossPractice::Arena Arena;
        bool Reached = false;
    };
    /// Every boss of the content, in the order the campaign meets them, and whether the
    /// record has reached it.
    static std::vector<Entry> Entries();
    /// "BOSS 2", "MINI-BOSS 1", "BOSS 1 FURY"; the tutorial's early build "BOSS 3 PROTOTYPE".
    static std::string DisplayName(const std::string& name);

    void Start() override;
    /// Opens the page over the map, the list filled from the record.
    void Open() override;

    void PressBack();
    void PressKeepAlive();
    /// Starts the practice of boss `name`; a locked or unknown one only says why.
    void PressFight(const std::string& name);

    /// The end of a practice: the record as it was, then the Main screen with this page open.
    static void ReturnFromPractice();

private:
    void BuildRows();
    void ShowKeepAlive();
    std::vector<Entry> _entries;
    bool _wired = false;
};

}  // namespace game
