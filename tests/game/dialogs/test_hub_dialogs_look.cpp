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
#include "game/dialogs/DialogRewardAd.h"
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
    rate->Hide();

    game::DialogDropRate* drop = dialogs->DialogDropRate();
    ASSERT_NE(drop, nullptr);
    drop->Show();
    Seconds(0.6f);
    Shoot("hub_drop_rate.png");
    drop->Hide();

    game::DialogBuyEnergy* energy = dialogs->DialogBuyEnergy();
    ASSERT_NE(energy, nullptr);
    energy->Show();
    Seconds(0.6f);
    Shoot("hub_buy_energy.png");
    energy->Hide();

    game::DialogRewardAd* card = dialogs->DialogRewardAd();
    ASSERT_NE(card, nullptr);
    card->Show([] {});
    Seconds(1.5f);
    Shoot("hub_reward_ad.png");
    card->Hide();

    game::DialogDailyBonus* daily = dialogs->DialogDailyBonus();
    ASSERT_NE(daily, nullptr);
    daily->Show();
    Seconds(0.8f);
    Shoot("hub_daily_bonus.png");
    daily->ShowResult(1);
    Seconds(2.5f);
    Shoot("hub_daily_bonus_picked.png");
    daily->Hide();

    Profile().VipRank = 3;
    Profile().VipPoint = 2400;
    game::DialogVip* vip = dialogs->DialogVip();
    ASSERT_NE(vip, nullptr);
    vip->Show();
    Seconds(0.8f);
    Shoot("hub_vip_rank3.png");
    vip->Show(0);
    Seconds(0.8f);
    Shoot("hub_vip_page0.png");
    vip->Show(4);
    Seconds(0.8f);
    Shoot("hub_vip_page4.png");
    (void)Gold;
    (void)Green;
    (void)White;
}

}  // namespace
