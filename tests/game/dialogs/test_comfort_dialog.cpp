// The settings dialog's comfort grid as a player uses it: a tap on an option moves it to
// its next choice at once and the button says so, opening the dialog shows the choices in
// force, and closing it writes them to the comfort file, from which a restart reads them
// back — the saved record's document untouched by any of it.
#include <filesystem>
#include <string>

#include "HubDialogsSupport.h"
#include "engine/assets/Resources.h"
#include "engine/device/Application.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ComfortSettings.h"
#include "game/dialogs/ComfortOption.h"
#include "game/dialogs/DialogSetting.h"
#include "game/record/Preference.h"
#include "support/ScreenProbe.h"
#include "support/TempFolder.h"

namespace {

using game::ComfortOption;
using game::ComfortSettings;

class ComfortDialog : public hub_test::HubDialogFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine.render().SetBackend(Backend());
        dir = test_support::MakeTempDir("comfort_dialog");
        previousConfig = engine::Application::configPath();
        engine::Application::SetConfigPath(dir.string());
        ComfortSettings::Current() = {};
        HubDialogFixture::SetUp();
        Backdrop();
        setting = dialogs->DialogSetting();
        ASSERT_NE(setting, nullptr);
    }
    void TearDown() override {
        HubDialogFixture::TearDown();
        ComfortSettings::Current() = {};
        engine::Application::SetConfigPath(previousConfig);
        std::filesystem::remove_all(dir);
    }
    static const engine::RectTransform* Rect(const engine::Component* c) {
        return dynamic_cast<const engine::RectTransform*>(c->transform());
    }
    ComfortOption* Option(const std::string& name) {
        for (ComfortOption* o : setting->gameObject()->GetComponentsInChildren<ComfortOption>(true))
            if (o->Option == name) return o;
        ADD_FAILURE() << "no option " << name;
        return nullptr;
    }
    std::string LabelOf(const std::string& name) {
        ComfortOption* o = Option(name);
        return o && o->Label ? o->Label->text : "";
    }
    void TapOption(const std::string& name) {
        if (ComfortOption* o = Option(name)) Tap(Rect(o));
    }

    std::filesystem::path dir;
    std::string previousConfig;
    game::DialogSetting* setting = nullptr;
};

TEST_F(ComfortDialog, EachTapMovesItsOptionOnAndTheButtonSaysSo) {
    struct Row {
        const char* option;
        int taps;
        const char* label;
    };
    setting->Show();
    Seconds(0.6f);
    for (const Row& r : {Row{"MoveRatio", 0, "DRAG: 1x"},
                         Row{"MoveRatio", 1, "DRAG: 1.25x"},
                         Row{"MoveRatio", 2, "DRAG: 2x"},
                         Row{"MoveRatio", 1, "DRAG: 1x"},
                         Row{"FingerOffset", 1, "ABOVE FINGER: 1.5"},
                         Row{"Shake", 1, "SHAKE: REDUCED"},
                         Row{"Shake", 1, "SHAKE: OFF"},
                         Row{"Shake", 1, "SHAKE: ON"},
                         Row{"Shake", 2, "SHAKE: OFF"},
                         Row{"StrongOutlines", 1, "OUTLINES: STRONG"},
                         Row{"ShowHitArea", 1, "HIT DOT: ON"},
                         Row{"ShowHitArea", 2, "HIT DOT: ON"},
                         Row{"Flash", 0, "FLASHES: ON"},
                         Row{"Flash", 1, "FLASHES: REDUCED"},
                         Row{"Flash", 1, "FLASHES: OFF"},
                         Row{"ReducedMotion", 1, "LESS MOTION: ON"},
                         Row{"HudScale", 1, "HUD SIZE: 1.25x"},
                         Row{"HudScale", 1, "HUD SIZE: 1.5x"},
                         Row{"Palette", 1, "COLOURS: RED-WEAK"},
                         Row{"Palette", 2, "COLOURS: BLUE-WEAK"}}) {
        for (int i = 0; i < r.taps; ++i) TapOption(r.option);
        EXPECT_EQ(LabelOf(r.option), r.label) << r.option << " after " << r.taps << " more taps";
    }
    const ComfortSettings& now = ComfortSettings::Current();
    EXPECT_FLOAT_EQ(now.MoveRatio, 1.0f);
    EXPECT_FLOAT_EQ(now.FingerOffset, 1.5f);
    EXPECT_EQ(now.Shake, game::EffectLevel::OFF);
    EXPECT_TRUE(now.StrongOutlines);
    EXPECT_TRUE(now.ShowHitArea);
    EXPECT_EQ(now.Flash, game::EffectLevel::OFF);
    EXPECT_TRUE(now.ReducedMotion);
    EXPECT_FLOAT_EQ(now.HudScale, 1.5f);
    EXPECT_EQ(now.Palette, game::ColourPalette::TRITAN);
}

TEST_F(ComfortDialog, AColourOrFlashTapShowsInTheArtAtOnce) {
    setting->Show();
    Seconds(0.6f);
    const engine::Sprite* shot = engine::Resources::Load<engine::Sprite>("art/enemybullets/round_m_magenta");
    const engine::Sprite* flash = engine::Resources::Load<engine::Sprite>("art/effects/flash");
    ASSERT_TRUE(shot && flash);
    TapOption("Palette");  // red-weak
    EXPECT_NE(shot->drawnAs, nullptr) << "the enemy's shot has its red-weak look";
    TapOption("Flash");  // reduced
    EXPECT_FLOAT_EQ(flash->drawnAlpha, game::ComfortSettings::EFFECT_FACTORS[1]);
    for (int i = 0; i < 3; ++i) TapOption("Palette");  // round to the standard colours
    TapOption("Flash");
    TapOption("Flash");  // on again
    EXPECT_EQ(shot->drawnAs, nullptr) << "drawn as authored";
    EXPECT_FLOAT_EQ(flash->drawnAlpha, 1.0f);
}

TEST_F(ComfortDialog, ClosingSavesTheChoicesInTheirOwnFileAndARestartReadsThemBack) {
    setting->Show();
    Seconds(0.6f);
    TapOption("MoveRatio");
    TapOption("MoveRatio");
    TapOption("Shake");
    TapOption("Shake");
    TapOption("ShowHitArea");
    const ComfortSettings chosen = ComfortSettings::Current();
    EXPECT_FALSE(std::filesystem::exists(dir / ComfortSettings::FILE_NAME)) << "written when the dialog closes";
    setting->ButtonClose->Press();
    ASSERT_TRUE(std::filesystem::exists(dir / ComfortSettings::FILE_NAME));
    // The record is saved at the same moment, as the game defines it: none of these in it.
    const std::string record = engine::Preferences::store().GetString("Drelmoor").value_or("");
    ASSERT_FALSE(record.empty());
    for (const char* key : {"MoveRatio", "Shake", "ShowHitArea", "comfort"})
        EXPECT_EQ(record.find(key), std::string::npos) << key;

    ComfortSettings::Current() = {};  // a new run
    ComfortSettings::LoadCurrent();
    EXPECT_EQ(ComfortSettings::Current(), chosen);
    EXPECT_FLOAT_EQ(ComfortSettings::Current().MoveRatio, 1.5f);

    // Opening again shows the choices in force, without moving any.
    Seconds(0.6f);
    setting->Show();
    Seconds(0.6f);
    EXPECT_EQ(LabelOf("MoveRatio"), "DRAG: 1.5x");
    EXPECT_EQ(LabelOf("Shake"), "SHAKE: OFF");
    EXPECT_EQ(LabelOf("ShowHitArea"), "HIT DOT: ON");
    EXPECT_EQ(ComfortSettings::Current(), chosen);
}

TEST_F(ComfortDialog, EveryOptionIsOnTheScreenInsideThePanelAndReadable) {
    setting->Show();
    Seconds(0.6f);
    Shoot("comfort_setting.png");
    const engine::Rect panel = Rect(setting->Group.get())->screenRect();
    std::vector<engine::Rect> seen;
    for (ComfortOption* o : setting->gameObject()->GetComponentsInChildren<ComfortOption>(true)) {
        SCOPED_TRACE(o->Option);
        const engine::Rect r = Rect(o)->screenRect();
        EXPECT_GE(r.x, panel.x);
        EXPECT_LE(r.xMax(), panel.xMax());
        EXPECT_GE(r.y, panel.y);
        EXPECT_LE(r.yMax(), panel.yMax());
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.yMax(), 1280.0f);
        for (const engine::Rect& other : seen) EXPECT_FALSE(r.Overlaps(other)) << "buttons apart";
        seen.push_back(r);
        EXPECT_GT(CountIn(r, [](test_support::Rgb c) { return c.sum() > 600; }), 60) << "a light label on the button";
    }
    EXPECT_EQ(seen.size(), 9u) << "drag ratio, height above the finger, shake, flashes, outlines, hit dot, less "
                                  "motion, HUD size, colours";
}

}  // namespace
