// UpgradePanel: the upgrades tab of the Main screen (templates/menus/upgrade_panel), a
// page filling its parent. Its own tab bar (UpgradeTab: 0 main ship, 1 sub ship, 2 power
// core) switches between three pages, each a row of thumbnails (SelectPart) over the
// detail card of the focused part (UpgradeItem). The home panel's part buttons open it
// on the matching page (Open(tab)).
//
// What must stay true: every page change and every opening shows the kind's parts as
// the record has them, the part chosen for the next match marked and focused.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/menus/GameState.h"

namespace game {

class SkillDetail;
class Tab;
class UpgradeItem;

class UpgradePanel : public GameState {
public:
    /// The three detail cards.
    engine::Ref<game::UpgradeItem> ShipItems;
    engine::Ref<game::UpgradeItem> TinyShipItems;
    engine::Ref<game::UpgradeItem> PowerCoreItems;
    /// The page bar: 0 main ship, 1 sub ship, 2 power core.
    engine::Ref<game::Tab> UpgradeTab;
    /// The skill tooltip the cards share.
    engine::Ref<game::SkillDetail> SkillDetail_;

    /// Seconds after arriving before the lesson points at the main ship's upgrade button.
    static constexpr float LESSON_POINT_DELAY = 0.75f;

    /// The way in from elsewhere on the Main screen (the defeat page's upgrade button): the
    /// Main screen's upgrades tab (or, without one, the live panel) on its main ship page; with `lesson`, after
    /// LESSON_POINT_DELAY the tutorial panel points, without text or pilot, at the main ship's coin-upgrade button.
    static void GoToUpgrades(bool lesson);

    /// Wires the page bar to the pages (on creation, so an opening before the first frame works).
    void Awake() override;
    /// Opens the panel on the page focused last.
    void Open() override;
    /// Focuses page `tab`, then opens.
    void Open(int tab);
    /// Shows the page of UpgradeTab.Value again; with `changeFocus` the current part is focused.
    void RefeshInfo(bool changeFocus);
    void InitMainShipInfo(bool changeFocus);
    void InitSubShipInfo(bool changeFocus);
    void InitPowerCoreInfo(bool changeFocus);

    /// A card changed a part: the rows are shown again and the Main screen refreshes its
    /// warning dots and home panel.
    void OnPartChanged();
    /// The upgrade lesson is over: the Main screen goes back to its home tab.
    void LessonDone();
    /// The page focused now.
    int Page() const;

private:
    engine::Routine _PointLesson();
    void InitRow(game::UpgradeItem* card, int idCurrent, bool changeFocus);
};

}  // namespace game
