// The dialogs as a player sees them: the loading overlay, the notice and the toast
// from their authored templates and art, rendered by the software renderer at the
// 720 × 1280 reference size and written to PNG (dialog_load.png, dialog_noti.png,
// dialog_toast.png in QUORVEX_SHOTS_DIR, else the test temporary folder), then
// checked where it matters: the logo, the tip, the red title, the OK button, the
// close cross, the dimmed screen behind, the toast's message.
#include <string>

#include "DialogTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/Toast.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Blue;
using test_support::Cyan;
using test_support::Rgb;
using test_support::White;

class DialogArt : public dialog_test::DialogFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine.render().SetBackend(Backend());
        DialogFixture::SetUp();
        // A screen under the dialogs, so the backdrop has something to dim.
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::Canvas>()->sortingOrder = 0;
        auto* rt = engine::GameObject::Create("Art", screen->transform())->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {};
        rt->gameObject()->AddComponent<engine::Image>()->sprite =
            engine::Resources::Load<engine::Sprite>("art/ui/space_backdrop");
    }
};

}  // namespace

TEST_F(DialogArt, TheLoadingOverlayTheNoticeAndTheToastLookFinished) {
    // -- The loading overlay, its logo dropped into place.
    game::DialogLoad* load = dialogs->DialogLoad();
    ASSERT_NE(load, nullptr);
    load->Show();
    load->Text_->SetText("TIP: " + std::string(game::TextData::TIPS[2]));
    Seconds(1.0f);
    Shoot("dialog_load.png");
    // The logo's centre rests 122 below the upper quarter line: y = 320 + 122 from the top.
    EXPECT_GT(Count(40, 430, 640, 120, White), 2500) << "the QUORVEX wordmark";
    EXPECT_GT(Count(220, 290, 280, 120, Cyan), 1500) << "the emblem";
    EXPECT_GT(Count(60, 1080, 600, 80, [](Rgb c) { return c.sum() > 540; }), 300) << "the tip line";
    EXPECT_GT(Count(200, 990, 320, 40, Cyan), 250) << "LOADING";
    EXPECT_LT(At(12, 12).sum(), 90) << "deep space in the corner";
    load->Hide();

    // -- The notice, as every hard refusal shows it.
    game::DialogNoti* notice = dialogs->DialogNoti();
    ASSERT_NE(notice, nullptr);
    notice->Show("NOT ENOUGHT COIN.", "OPPS!", engine::Color::red);
    Seconds(0.6f);
    Shoot("dialog_noti.png");
    // Panel: 600 × 440 centred 20 above the middle, so x 60..660, y 400..840.
    EXPECT_GT(Count(160, 440, 400, 70, [](Rgb c) { return c.r > 200 && c.g < 70 && c.b < 70; }), 800) << "OPPS! in red";
    EXPECT_GT(Count(110, 560, 500, 100, [](Rgb c) { return c.sum() > 560; }), 800) << "the message";
    EXPECT_GT(Count(240, 705, 240, 90, Blue), 8000) << "the blue OK button";
    EXPECT_GT(Count(240, 705, 240, 90, White), 500) << "its label";
    EXPECT_GT(Count(604, 402, 40, 40, White), 60) << "the close cross";
    EXPECT_GT(Count(60, 402, 600, 14, Cyan), 1000) << "the panel's cyan rim";
    EXPECT_LT(Count(0, 0, 50, 1280, [](Rgb c) { return c.sum() > 120; }), 40) << "the screen behind is dimmed";
    notice->Hide();

    // -- The toast, a second after it came up.
    game::Toast* toast = dialogs->Toast();
    ASSERT_NE(toast, nullptr);
    toast->Show("COMPLETE STAGE 5 TO UNLOCK HARD MODE");
    Seconds(1.0f);
    Shoot("dialog_toast.png");
    // The pill: 640 × 100 centred 140 below the middle, so x 40..680, y 730..830.
    EXPECT_GT(Count(80, 755, 560, 50, White), 600) << "the message";
    EXPECT_GT(Count(40, 730, 12, 100, Cyan), 60) << "the pill's cyan edge";
    EXPECT_LT(At(360, 820).sum(), 150) << "a dark pill behind the text";
}
