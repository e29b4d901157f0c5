// The hub's dialogs as a player sees them, drawn by the software renderer at the
// 720 × 1280 reference size and written to PNG (hub_*.png in QUORVEX_SHOTS_DIR, else
// the test temporary folder): settings, about, rating, drop rates, energy refill, the
// video card, the daily bonus before and after the pick, and the VIP pages.
#include "HubDialogsSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialogs/DialogAboutUs.h"
#include "game/dialogs/DialogBuyEnergy.h"
#include "game/dialogs/DialogDailyBonus.h"
#include "game/dialogs/DialogDropRate.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/dialogs/DialogSetting.h"
#include "game/dialogs/DialogVip.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Rgb;
using test_support::White;

bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
bool Green(Rgb c) { return c.g > 160 && c.g > c.r + 50 && c.g > c.b + 30; }

class HubDialogsLook : public hub_test::HubDialogFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine.render().SetBackend(Backend());
        HubDialogFixture::SetUp();
        Backdrop();
    }
};

TEST_F(HubDialogsLook, EveryDialogLooksFinished) {
    game::DialogSetting* setting = dialogs->DialogSetting();
    ASSERT_NE(setting, nullptr);
    Record().IsMusic = false;
    setting->Show();
    Seconds(0.6f);
    Shoot("hub_setting.png");
    // Panel 620 × 1090 centred: x 50..670, y 95..1185; the switches at x 482..606.
    EXPECT_GT(Count(482, 182, 124, 50, Green), 1500) << "SOUND on";
    EXPECT_LT(Count(482, 262, 124, 50, Green), 50) << "MUSIC off, as saved";
    EXPECT_GT(Count(482, 342, 124, 50, Green), 1500) << "VIBRATION on";
    EXPECT_GT(Count(366, 468, 246, 160, test_support::Cyan), 3 * Count(112, 468, 246, 160, test_support::Cyan))
        << "the mark on the saved steering mode";
    EXPECT_GT(Count(380, 1078, 240, 70, White), 400) << "MORE GAMES";
    setting->Hide();

    game::DialogAboutUs* about = dialogs->DialogAboutUs();
    ASSERT_NE(about, nullptr);
    about->Show();
    Seconds(0.3f);
    Shoot("hub_about.png");
    about->Hide();

    game::DialogRateUs* rate = dialogs->DialogRateUs();
    ASSERT_NE(rate, nullptr);
    rate->Show();
    Seconds(0.6f);
    Shoot("hub_rate_us.png");
    EXPECT_GT(Count(140, 440, 440, 85, Gold), 6000) << "five gold stars";
    EXPECT_GT(Count(385, 830, 240, 80, Gold), 2500) << "the gold RATE NOW";
    rate->Hide();

    game::DialogDropRate* drop = dialogs->DialogDropRate();
    ASSERT_NE(drop, nullptr);
    drop->Show();
    Seconds(0.6f);
    Shoot("hub_drop_rate.png");
    EXPECT_GT(Count(360, 250, 300, 700, [](Rgb c) { return c.sum() > 600; }), 3000) << "the percentages";
    drop->Hide();

    game::DialogBuyEnergy* energy = dialogs->DialogBuyEnergy();
    ASSERT_NE(energy, nullptr);
    energy->Show();
    Seconds(0.6f);
    Shoot("hub_buy_energy.png");
    EXPECT_GT(Count(110, 860, 230, 75, Gold), 6000) << "the gold gem button";
    EXPECT_GT(Count(380, 860, 230, 75, Green), 6000) << "the green video button";
    energy->Hide();

    game::DialogDailyBonus* daily = dialogs->DialogDailyBonus();
    ASSERT_NE(daily, nullptr);
    daily->Show();
    Seconds(0.8f);
    Shoot("hub_daily_bonus.png");
    const auto violet = [](Rgb c) { return c.b > 150 && c.r > 60 && c.g < 80; };
    for (int x : {75, 275, 475}) EXPECT_GT(Count(x, 590, 170, 220, violet), 15000) << "a card face down at " << x;
    daily->ShowResult(1);
    Seconds(2.5f);
    Shoot("hub_daily_bonus_picked.png");
    const auto warm = [](Rgb c) { return c.r > 190 && c.g > 80 && c.b < 90; };
    EXPECT_GT(Count(280, 590, 160, 220, warm), 9000) << "the picked card in gold";
    EXPECT_LT(Count(80, 590, 160, 220, warm), 3000) << "the others in steel";
    EXPECT_LT(Count(80, 590, 160, 220, violet), 2000) << "the others turned over";
    EXPECT_GT(Count(230, 930, 260, 75, Gold), 8000) << "CLAIM";
    daily->Hide();

    Profile().VipRank = 3;
    Profile().VipPoint = 2400;
    game::DialogVip* vip = dialogs->DialogVip();
    ASSERT_NE(vip, nullptr);
    vip->Show();
    Seconds(0.8f);
    Shoot("hub_vip_rank3.png");
    EXPECT_GT(Count(230, 1060, 260, 70, Green), 8000) << "the claim of a reached rank";
    EXPECT_GT(Count(120, 990, 480, 40, test_support::Cyan), 3000) << "the points bar full";
    vip->Show(0);
    Seconds(0.8f);
    Shoot("hub_vip_page0.png");
    vip->Show(4);
    Seconds(0.8f);
    Shoot("hub_vip_page4.png");
    EXPECT_LT(Count(230, 1060, 260, 70, Green), 100) << "a rank not reached: no claim";
    EXPECT_GT(Count(230, 1060, 260, 70, [](Rgb c) { return c.sum() > 250; }), 500) << "but its disabled look";
}

}  // namespace
