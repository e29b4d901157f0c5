// No button of the hub does nothing silently: every interactable element of the home
// tab, the top bar, the tab bar, the stage map and the start panels, pressed by name as
// a player would, changes what the player sees — another page or tab, a dialog, a toast,
// a chosen mode or booster — or says why it cannot.
#include <set>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/widgets/Tab.h"

namespace {

// What the player sees, as far as a press can change it.
std::string Seen(const engine::UiSnapshot& ui, const game::MainController* main) {
    std::string seen = ui.screen + "|tab " + std::to_string(main->TabOption->Value);
    for (const engine::UiElement& e : ui.elements)
        if (!e.text.empty()) seen += "|" + e.path.substr(0, e.path.find('/', e.path.find('/') + 1)) + ":" + e.text;
    return seen;
}

}  // namespace

TEST(HubButtons, EveryButtonShowsSomethingOrSaysWhy) {
    engine::NullAudioBackend::Install();
    const auto dir = launch_test::FreshDataDir("hubbuttons");
    {
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        returning.IsDailyBonus = true;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }
    launch_test::Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    game::MainController* main = game::GameController::ScreenManager->MainController.get();
    ASSERT_NE(main, nullptr);

    // Each page: how to get there, and which of its elements to press (all interactable ones).
    struct Page {
        const char* name;
        std::function<void()> open;
        const char* prefix;
    };
    auto home = [&] {
        game::GameController::DialogManager->HideAllDialog();
        main->CloseStagePages();
        main->ShowTabMenu(true);
        main->FocusTab(game::MainController::TAB_HOME);
        launch.Seconds(1.0f);
    };
    auto map = [&] {
        home();
        ASSERT_TRUE(launch.Click(launch_test::Launch::HOME_PLAY));
        launch.Seconds(1.0f);
    };
    auto start = [&] {
        map();
        ASSERT_TRUE(launch.Click("Main/SelectStage/ButtonContinue"));
        launch.Seconds(1.0f);
    };
    const Page pages[] = {
        {"home", home, "Main/TabMenu/Pages/Content/PageHome/"},
        {"top bar", home, "Main/TopBar/"},
        {"tab bar", home, "Main/TabMenu/TabBar/"},
        {"stage map", map, "Main/SelectStage/"},
        {"start panel", start, "Main/StartGame/"},
    };
    std::set<std::string> pressed;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        page.open();
        std::vector<std::string> paths;
        for (const engine::UiElement& e : launch.Ui().elements)
            if (e.interactable && e.path.rfind(page.prefix, 0) == 0) paths.push_back(e.path);
        ASSERT_FALSE(paths.empty());
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            if (path.find("StartGame/ButtonPlay") != std::string::npos) continue;  // leaves for a match
            // The choice already made: the home tab on home, NORMAL on a stage's first opening.
            if (path == "Main/TabMenu/TabBar/TabHome" || path == "Main/StartGame/Panel/Normal") continue;
            page.open();
            const std::string before = Seen(launch.Ui(), main);
            ASSERT_TRUE(launch.Click(path));
            launch.Seconds(0.5f);
            EXPECT_NE(Seen(launch.Ui(), main), before) << "pressing it changed nothing the player can see";
            pressed.insert(path);
        }
    }
    EXPECT_GE(pressed.size(), 25u) << "the pages' buttons were found and pressed";
}
