// MainController: the controller of the Main screen, the hub between matches. It owns
// the top bar (energy with its countdown, coins, gems, their add buttons, settings),
// the five main tabs (cards, upgrades, home, quests, shop) that switch by the tab bar
// or by swiping, and the pages that lead into a match (stage map, start panels) and
// out of one (result pages). Once a second it regains energy and unlocks the next
// stage when its conditions are met; it lights the dots of things to claim.
//
// The tab panels other than home are object templates instanced into their tab's page
// when the screen loads (PanelTemplates); a panel whose template is not in this build
// shows the "coming soon" page instead, so no tab leads nowhere.
//
// What must stay true: every time the Main screen opens the saved record is written
// (the save point of every return from a match); a notice of the saved record is shown
// once, on the first opening after it arose; energy is regained only below the maximum.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/StageController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class BossTrainer;
class GameState;
class GameDefeat;
class GameVictory;
class Home;
class SelectStage;
class StartGame;
class StartGameEndless;
class SwipeMenu;
class Tab;

/// What a Main screen button can lead to besides the pages (dialogs of other screens of the hub).
enum class HubFeature { SETTINGS, BUY_ENERGY, DAILY_BONUS, VIP, RANK, BOX, DRONE, STAR_CHEST };

class MainController : public StageController {
public:
    engine::Ref<game::Tab> TabOption;
    const engine::Sprite* SpriteNormal = nullptr;
    const engine::Sprite* SpriteFocus = nullptr;
    engine::Ref<game::SelectStage> SelectStage_;
    engine::Ref<game::StartGame> StartGame_;
    engine::Ref<game::StartGameEndless> StartGameEndless_;
    engine::Ref<game::BossTrainer> BossTrainer_;
    engine::Ref<game::Home> Home_;
    /// The upgrades and shop panels, once instanced (any GameState page).
    engine::Ref<game::GameState> UpgradePanel_;
    engine::Ref<game::GameState> ShopPanel_;
    engine::Ref<game::GameVictory> GameVictory_;
    engine::Ref<game::GameDefeat> GameDefeat_;
    engine::Ref<engine::Text> TextEnergy;
    engine::Ref<engine::Text> TextCoins;
    engine::Ref<engine::Text> TextGems;
    engine::Ref<engine::Text> TextEnergyCountDown;
    engine::Ref<game::SwipeMenu> SwipeMenu_;
    /// The tab menu the stage pages hide: the swipe pages and the tab bar.
    engine::Ref<engine::GameObject> TabMenu;
    engine::Ref<engine::Button> ButtonAddCoin;
    engine::Ref<engine::Button> ButtonAddGem;
    engine::Ref<engine::Button> ButtonAddEnergy;
    engine::Ref<engine::Button> ButtonSetting;
    engine::Ref<engine::Image> CoinImage;
    engine::Ref<engine::Image> GemImage;
    engine::Ref<engine::Image> EnergyImage;
    engine::Ref<engine::GameObject> DotAchievement;
    engine::Ref<engine::GameObject> DotShop;
    /// The page of each main tab, where its panel is instanced.
    std::vector<engine::Ref<engine::GameObject>> TabPages;
    /// The "coming soon" page shown in a tab whose panel is not in this build.
    engine::Ref<engine::GameObject> ComingSoonTemplate;
    bool IsDailyQuestWarning = false;
    bool IsAchievementWarning = false;

    /// Main tabs by index of TabOption.
    static constexpr int TAB_CARDS = 0, TAB_UPGRADE = 1, TAB_HOME = 2, TAB_QUESTS = 3, TAB_SHOP = 4;
    /// The template each tab's panel comes from (home is part of the screen).
    static constexpr std::array<std::string_view, 5> PanelTemplates = {
        "templates/menus/cards_panel", "templates/menus/upgrade_panel", "", "templates/menus/achiev_panel",
        "templates/menus/shop_panel"};
    /// The names of the tabs' features, for the "coming soon" page and toasts.
    static constexpr std::array<std::string_view, 5> TabNames = {"CARDS", "UPGRADE", "HOME", "QUESTS", "SHOP"};

    /// The current selection from the profile's defaults, the tab panels, the stage unlock.
    void Awake() override;
    /// Full speed, the tab and swipe callbacks, the top bar buttons, the star achievement.
    void Start() override;
    /// The counters, and the once-a-second energy and stage check.
    void Update() override;
    /// Music, the shop dot, save point, and the notices of the saved record if any wait.
    void OnStageOpen() override;
    /// Shows the next waiting notice of the saved record; its OK shows the one after.
    void ShowNextNotice();

    void SetEnergy(int energy);
    void SetCoin(int coin);
    void SetGem(int gem);
    /// The energy regeneration step (EnergyClock) and its countdown.
    void CheckEnergy();
    /// Opens the next campaign stage when the one before is won and the stars suffice.
    void CheckStageAvailable();
    /// The quests-tab dot from the quests and achievements waiting to be claimed.
    void CheckAchievementAndQuest();
    /// false: back to the tab menu; true: the stage map instead.
    void GoHome(bool isStartGame);
    /// After an endless match: quests and achievements, the endless start panel, the statistics cleared.
    void AfterPlayEndless();

    /// Shows or hides the tab menu (the stage pages hide it).
    void ShowTabMenu(bool show);
    /// Focuses a main tab; for the upgrades tab also its own tab `subTab` (main ship,
    /// sub ship, power core) when the panel has one.
    void FocusTab(int index, int subTab = -1);
    /// Refreshes the home panel (back from the stage map).
    void RefreshHome();
    /// Opens what a hub button leads to; a dialog not in this build says so in a toast.
    void OpenFeature(HubFeature feature);
    /// Closes the stage map and both start panels, whichever is open.
    void CloseStagePages();
    /// Escape or a phone's Back with no dialog open: the open page's own back button
    /// (start panel → map → home, a result page → map), else back to the home tab. True
    /// when it did something.
    bool PressBack();

    /// Title of the notices of the saved record.
    static constexpr const char* NOTICE_TITLE = "NOTICE";
    /// Seconds between the energy and stage checks.
    static constexpr float CHECK_INTERVAL = 1.0f;

private:
    void InstancePanels();
    void OnTabChanged();
    static constexpr int NOT_SHOWN = std::numeric_limits<int>::min();
    int _shownEnergy = NOT_SHOWN, _shownMaxEnergy = NOT_SHOWN, _shownCoin = NOT_SHOWN, _shownGem = NOT_SHOWN;
    float time_ = 1.0f;
};

}  // namespace game
