// The hub's dialogs as the player uses them: the daily card pick (nothing before the
// claim, one payment per pick, the pick used up for good), the VIP pages of a rank-3
// player, the settings (shown as saved, music off at once, kept across a restart), the
// energy refill (gems or a watched video, never free), the video card, and the store
// links that only open when this build has them.
#include <string>
#include <vector>

#include "HubDialogsSupport.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/StoreLinks.h"
#include "game/app/TextData.h"
#include "game/dialogs/DailyBonusItem.h"
#include "game/dialogs/DialogBuyEnergy.h"
#include "game/dialogs/DialogDailyBonus.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/dialogs/DialogSetting.h"
#include "game/dialogs/DialogSupplyDrop.h"
#include "game/dialogs/DialogVip.h"
#include "game/dialogs/RewardItem.h"
#include "game/dialogs/Toast.h"
#include "game/record/Preference.h"
#include "game/widgets/MyToggle.h"
#include "game/widgets/ProgressBar.h"

namespace {

using game::PrizeId;

class HubDialogs : public hub_test::HubDialogFixture {
protected:
    /// The record as a restarted game reads it from the store.
    static game::DataGame& Restarted() {
        game::Preference::DestroyInstance();
        return game::DataManager::Instance().Record();
    }
    game::DialogDailyBonus* OpenDaily() {
        game::DialogDailyBonus* daily = dialogs->DialogDailyBonus();
        EXPECT_NE(daily, nullptr);
        Record().IsDailyBonus = true;
        daily->Show();
        Seconds(0.5f);  // the opening has played: the cards are dealt
        return daily;
    }
    static const engine::RectTransform* Rect(const engine::Component* c) {
        return dynamic_cast<const engine::RectTransform*>(c->transform());
    }
    /// "buy_energy" events reported with `by`.
    static int Refills(const char* by) {
        int n = 0;
        for (const game::AnalyticsEvent& e : game::AnalyticsController::Instance().Events())
            n += e.Name == game::DialogBuyEnergy::EVENT && e.SubName == by ? 1 : 0;
        return n;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
};

// -- Daily bonus ------------------------------------------------------------------------------

TEST_F(HubDialogs, DailyBonusClosedBeforeThePickPaysNothingAndThePickStaysUsedUp) {
    const game::Profile before = Profile();
    game::DialogDailyBonus* daily = OpenDaily();
    EXPECT_FALSE(Record().IsDailyBonus) << "the pick is used up as soon as the dialog opens";
    daily->ButtonClose->Press();
    EXPECT_FALSE(daily->IsOpen());

    const game::Profile& after = Restarted().PlayerProfile;
    EXPECT_FALSE(game::DataManager::Instance().Record().IsDailyBonus) << "and a restart does not give it back";
    EXPECT_EQ(after.Coin, before.Coin);
    EXPECT_EQ(after.Gem, before.Gem);
    EXPECT_EQ(after.Energy, before.Energy);
    EXPECT_EQ(after.NumBoosters, before.NumBoosters);
    EXPECT_EQ(game::AnalyticsController::Instance().Count("open_lucky_card"), 0);
}

TEST_F(HubDialogs, DailyBonusDealsDistinctPrizesAndIgnoresAPressBeforeTheDeal) {
    game::DialogDailyBonus* daily = dialogs->DialogDailyBonus();
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->dailyBonusItems.size(), 3u);
    daily->Show();
    daily->ShowResult(0);  // before the opening has played: the cards carry no prize yet
    EXPECT_EQ(daily->chooseItem.get(), nullptr);
    EXPECT_FALSE(daily->ButtonClaim->gameObject()->activeSelf());

    Seconds(0.5f);
    ASSERT_TRUE(daily->IsDealt());
    std::vector<PrizeId> prizes;
    for (const auto& card : daily->dailyBonusItems) {
        EXPECT_EQ(std::count(prizes.begin(), prizes.end(), card->PrizeId), 0) << "prizes are distinct";
        prizes.push_back(card->PrizeId);
        EXPECT_NE(card->ImageIcon->sprite, nullptr) << "every prize has its icon";
    }
}

TEST_F(HubDialogs, DailyBonusPaysThePickedPrizeOnceOnClaim) {
    struct Case {
        PrizeId prize;
        int value;
        int game::Profile::*counter;  // null: a booster, counted in NumBoosters
    };
    const Case cases[] = {
        {PrizeId::BONUS_COIN3, 7000, &game::Profile::Coin},
        {PrizeId::BONUS_GEM2, 12, &game::Profile::Gem},
        {PrizeId::ENERGY, 6, &game::Profile::Energy},
        {PrizeId::SHIELD, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prize));
        game::DialogDailyBonus* daily = OpenDaily();
        game::DailyBonusItem* picked = daily->dailyBonusItems[1].get();
        picked->SetInfo(c.prize, nullptr);
        picked->Value = c.value;
        const game::Profile before = Profile();
        daily->ShowResult(1);
        daily->ShowResult(2);  // a second pick in the same opening is not one
        EXPECT_EQ(daily->chooseItem.get(), picked);
        EXPECT_EQ(TextOf(daily->Text_), "COME BACK TOMORROW FOR ANOTHER PRIZE!");
        Seconds(1.5f);
        for (const auto& card : daily->dailyBonusItems) EXPECT_FALSE(card->Button_->IsInteractable());
        EXPECT_EQ(Profile().Coin, before.Coin) << "nothing is paid before the claim";
        EXPECT_EQ(Profile().NumBoosters, before.NumBoosters);

        daily->PressClaim();
        daily->PressClaim();  // a second claim pays nothing
        EXPECT_FALSE(daily->IsOpen());
        const game::Profile& after = Restarted().PlayerProfile;  // and the payment was saved
        if (c.counter) {
            EXPECT_EQ(after.*c.counter, before.*c.counter + c.value);
        } else {
            EXPECT_EQ(after.NumBoosters[static_cast<size_t>(c.prize)],
                      before.NumBoosters[static_cast<size_t>(c.prize)] + c.value);
        }
        const auto others = {&game::Profile::Coin, &game::Profile::Gem, &game::Profile::Energy};
        for (int game::Profile::*other : others)
            if (other != c.counter) {
                EXPECT_EQ(after.*other, before.*other) << "only the picked prize";
            }
    }
    EXPECT_EQ(game::AnalyticsController::Instance().Count("open_lucky_card"), 4);
}

TEST(DailyBonusItemRules, PrizeValuesRollInTheirRanges) {
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        const int coin = game::DailyBonusItem::RollValue(PrizeId::BONUS_COIN1);
        EXPECT_TRUE(coin % 1000 == 0 && coin >= 1000 && coin <= 9000) << coin;
        const int gem = game::DailyBonusItem::RollValue(PrizeId::BONUS_GEM2);
        EXPECT_TRUE(gem >= 5 && gem <= 14) << gem;
        const int energy = game::DailyBonusItem::RollValue(PrizeId::ENERGY);
        EXPECT_TRUE(energy >= 4 && energy <= 9) << energy;
        EXPECT_EQ(game::DailyBonusItem::RollValue(PrizeId::CLEAR_ENEMYTER), 1);
    }
}

// -- VIP ----------------------------------------------------------------------------------------

TEST_F(HubDialogs, VipRankThreeOffersRanksOneToThreeOnceAndShowsTheRest) {
    Profile().VipRank = 3;
    Profile().VipPoint = 2400;
    game::DialogVip* vip = dialogs->DialogVip();
    ASSERT_NE(vip, nullptr);
    vip->Show();
    Seconds(0.5f);
    EXPECT_EQ(vip->PageList->currentPage(), 3) << "opens on the player's rank";
    EXPECT_EQ(TextOf(vip->TextVip), "VIP 4");

    struct Page {
        int tier;
        bool claim;
        const char* progress;
    };
    const Page pages[] = {{1, true, "2400/500"},
                          {2, true, "2400/1000"},
                          {3, true, "2400/2000"},
                          {4, false, "2400/5000"},
                          {6, false, "2400/20000"}};
    const game::DataManager& data = game::DataManager::Instance();
    for (const Page& p : pages) {
        SCOPED_TRACE(p.tier);
        vip->Show(p.tier);
        Seconds(0.5f);
        EXPECT_EQ(TextOf(vip->TextVip), "VIP " + std::to_string(p.tier + 1));
        EXPECT_TRUE(vip->GoBenefit->activeSelf());
        EXPECT_FALSE(vip->Vip1->activeSelf());
        EXPECT_EQ(vip->ButtonClaim->gameObject()->activeSelf(), p.claim);
        EXPECT_EQ(vip->ClaimDisable->activeSelf(), !p.claim);
        EXPECT_EQ(TextOf(vip->ProgressBar_->TextProgress), p.progress);
        EXPECT_TRUE(vip->RewardItems[2]->gameObject()->activeSelf()) << "every rank above 0 gives a card";
        EXPECT_EQ(TextOf(vip->RewardItems[0]->Textvalue), "+" + std::to_string(data.VipRewardCoin[p.tier]));
        EXPECT_EQ(TextOf(vip->TextBenefit[0]), game::TextData::VIP_BENEFIT1[p.tier]);
    }

    // Page of rank 0: labelled VIP 1, no rewards.
    vip->Show(0);
    Seconds(0.5f);
    EXPECT_EQ(TextOf(vip->TextVip), "VIP 1");
    EXPECT_FALSE(vip->GoBenefit->activeSelf());
    EXPECT_TRUE(vip->Vip1->activeSelf());

    // Each reachable reward once, in any order; a rank above the player's cannot be claimed.
    const game::Profile before = Profile();
    for (int tier : {2, 1, 3, 2, 4}) {
        vip->Show(tier);
        Seconds(0.5f);
        vip->PressClaim();
    }
    const game::Profile& after = Restarted().PlayerProfile;
    EXPECT_EQ(after.Coin, before.Coin + 1000 + 5000 + 10000);
    EXPECT_EQ(after.Gem, before.Gem + 50 + 200 + 500);
    for (int tier = 1; tier <= 3; ++tier) {
        EXPECT_TRUE(after.VipRewardReceiver[static_cast<size_t>(tier)]) << tier;
        EXPECT_TRUE(after.CardsInfo[static_cast<size_t>(data.VipRewardCard[tier])].IsUnlock[2])
            << "the card of rank " << tier << " at its VIP slot";
    }
    EXPECT_FALSE(after.VipRewardReceiver[4]);
    EXPECT_FALSE(after.CardsInfo[static_cast<size_t>(data.VipRewardCard[4])].IsUnlock[2]);
}

TEST(VipRules, PageIconsShrinkWithTheirDistanceFromTheCentre) {
    struct Case {
        float offset, scale;
    };
    for (const Case& c : {Case{0, 1.0f}, Case{-60, 0.875f}, Case{120, 0.75f}, Case{240, 0.7f}, Case{-900, 0.7f}})
        EXPECT_FLOAT_EQ(game::DialogVip::IconScale(c.offset, 240.0f), c.scale) << c.offset;
}

// -- Settings -----------------------------------------------------------------------------------

TEST_F(HubDialogs, SettingsShowWhatIsSavedWithoutTogglingAnything) {
    struct Case {
        bool sound, music, vibrate;
        int mode;
    };
    for (const Case& c : {Case{false, true, false, 0}, Case{true, false, true, 1}}) {
        Record().IsSound = c.sound;
        Record().IsMusic = c.music;
        Record().IsVibrate = c.vibrate;
        Record().ModeControl = c.mode;
        game::DialogSetting* setting = dialogs->DialogSetting();
        ASSERT_NE(setting, nullptr);
        const uint64_t plays = audio.playCount();
        setting->Show();
        Seconds(0.5f);
        EXPECT_EQ(setting->MyToggleSound->Value, c.sound);
        EXPECT_EQ(setting->MyToggleMusic->Value, c.music);
        EXPECT_EQ(setting->MyToggleVibrate->Value, c.vibrate);
        EXPECT_EQ(setting->MyToggleMusic->TextOn->activeSelf(), c.music);
        EXPECT_EQ(setting->MyToggleMusic->TextOff->activeSelf(), !c.music);
        EXPECT_EQ(setting->ImageFocusControl1->activeSelf(), c.mode == 0);
        EXPECT_EQ(setting->ImageFocusControl2->activeSelf(), c.mode != 0);
        EXPECT_EQ(Record().IsSound, c.sound);
        EXPECT_EQ(Record().IsMusic, c.music);
        EXPECT_EQ(Record().IsVibrate, c.vibrate);
        EXPECT_EQ(audio.playCount(), plays) << "opening starts no music and plays nothing";
        setting->Hide();
    }
}

TEST_F(HubDialogs, MusicOffStopsTheMenuMusicAtOnceAndEveryChangeSurvivesARestart) {
    Record().IsMusic = true;
    Record().IsSound = true;
    Record().IsVibrate = true;
    Record().ModeControl = 1;
    sound->PlayLoop(game::AUDIO::BACKGROUND_MENU);
    ASSERT_TRUE(MusicPlays());
    game::DialogSetting* setting = dialogs->DialogSetting();
    setting->Show();
    Seconds(0.5f);

    Tap(Rect(setting->MyToggleMusic.get()));
    EXPECT_FALSE(Record().IsMusic);
    Seconds(0.55f);  // the fade-out
    EXPECT_FALSE(MusicPlays()) << "the menu music stops";
    Tap(Rect(setting->MyToggleMusic.get()));
    EXPECT_TRUE(Record().IsMusic);
    EXPECT_TRUE(MusicPlays()) << "and starts again when switched back on";
    EXPECT_EQ(audio.lastPlay()->clip, game::AUDIO::BACKGROUND_MENU);

    Tap(Rect(setting->MyToggleSound.get()));
    Tap(Rect(setting->MyToggleVibrate.get()));
    Tap(Rect(setting->ButtonModeControl1.get()));
    EXPECT_FALSE(Record().IsSound);
    EXPECT_EQ(Record().ModeControl, 0);
    const uint64_t plays = audio.playCount();
    Tap(Rect(setting->ButtonModeControl2.get()));
    Tap(Rect(setting->ButtonModeControl1.get()));
    EXPECT_EQ(audio.playCount(), plays) << "with sound off not even the click sounds";
    setting->ButtonClose->Press();

    const game::DataGame& restarted = Restarted();
    EXPECT_TRUE(restarted.IsMusic);
    EXPECT_FALSE(restarted.IsSound);
    EXPECT_FALSE(restarted.IsVibrate);
    EXPECT_EQ(restarted.ModeControl, 0);
}

TEST_F(HubDialogs, ButtonsClickAndRippleOncePerPress) {
    Record().IsSound = true;
    game::DialogSetting* setting = dialogs->DialogSetting();
    setting->Show();
    Seconds(0.5f);
    const int clicks = audio.CountPlays(game::AUDIO::EFFECT_CLICK);
    engine::Button* about = setting->ButtonAbout.get();
    const int children = about->transform()->childCount();
    Tap(Rect(setting->ButtonModeControl2.get()));
    about->Press();
    EXPECT_EQ(audio.CountPlays(game::AUDIO::EFFECT_CLICK), clicks + 2);
    EXPECT_EQ(about->transform()->childCount(), children + 1) << "a ripple over the button";
    Seconds(0.6f);
    EXPECT_EQ(about->transform()->childCount(), children) << "gone by itself";
}

// -- Energy refill and the video card ------------------------------------------------------------

TEST_F(HubDialogs, EnergyRefillForGemsOrNothingWithTooFew) {
    const int max = game::DataManager::Instance().MaxEnergy();
    struct Case {
        int gems, energy;
        bool paid;
    };
    for (const Case& c : {Case{29, 0, false}, Case{30, 0, true}, Case{100, max + 5, true}}) {
        SCOPED_TRACE(c.gems);
        Profile().Gem = c.gems;
        Profile().Energy = c.energy;
        game::AnalyticsController::Instance().Clear();
        game::DialogBuyEnergy* energy = dialogs->DialogBuyEnergy();
        ASSERT_NE(energy, nullptr);
        energy->Show();
        Seconds(0.5f);
        Tap(Rect(energy->ButtonBuy.get()));
        EXPECT_FALSE(energy->IsOpen()) << "closed before anything else";
        EXPECT_EQ(Profile().Gem, c.paid ? c.gems - 30 : c.gems);
        EXPECT_EQ(Profile().Energy, c.paid ? std::max(max, c.energy) : c.energy) << "never lowered";
        EXPECT_EQ(dialogs->DialogNoti()->IsOpen(), !c.paid) << "the shortage notice";
        EXPECT_EQ(TextOf(dialogs->DialogNoti()->TextContent),
                  c.paid ? TextOf(dialogs->DialogNoti()->TextContent) : "NOT ENOUGHT GEM.");
        EXPECT_EQ(Refills("gem"), c.paid ? 1 : 0);
        dialogs->DialogNoti()->Hide();
    }
}

TEST_F(HubDialogs, AWatchedVideoRefillsOnlyWhenTheSupplyDropIsCollected) {
    const int max = game::DataManager::Instance().MaxEnergy();
    game::DialogBuyEnergy* energy = dialogs->DialogBuyEnergy();
    game::DialogSupplyDrop* card = dialogs->DialogSupplyDrop();
    ASSERT_NE(card, nullptr);

    // Closed before its end: no reward.
    Profile().Energy = 0;
    energy->Show();
    Seconds(0.5f);
    energy->PressWatch();
    ASSERT_TRUE(card->IsOpen());
    Seconds(game::DialogSupplyDrop::SUPPLY_DROP_SECONDS - 0.5f);
    EXPECT_EQ(Profile().Energy, 0) << "nothing while the card plays";
    EXPECT_TRUE(dialogs->PressBack()) << "Escape closes the card";
    Seconds(1.0f);
    EXPECT_EQ(Profile().Energy, 0) << "a closed card forfeits the reward";

    // Skipped: no reward either.
    energy->Show();
    Seconds(0.5f);
    energy->PressWatch();
    card->PressSkip();
    Seconds(0.5f);
    EXPECT_EQ(Profile().Energy, 0) << "a skipped video pays nothing";

    // Played out and collected: the reward once.
    energy->Show();
    Seconds(0.5f);
    energy->PressWatch();
    Seconds(game::DialogSupplyDrop::SUPPLY_DROP_SECONDS + 0.2f);
    ASSERT_TRUE(card->Ready());
    card->PressCollect();
    EXPECT_FALSE(card->IsOpen());
    EXPECT_EQ(Profile().Energy, max);
    EXPECT_EQ(Refills("video"), 1) << "once per video";
}

// -- Rating and store pages ------------------------------------------------------------------------

TEST_F(HubDialogs, RatingAcceptedOnceIsRecordedForGoodDeclinedIsNot) {
    game::DialogRateUs* rate = dialogs->DialogRateUs();
    ASSERT_NE(rate, nullptr);
    Record().IsRateUs = false;
    rate->Show();
    rate->PressNo();
    EXPECT_FALSE(Restarted().IsRateUs);
    rate->Show();
    rate->PressYes();
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_TRUE(Restarted().IsRateUs);
    // The shipped store address is a placeholder: no browser, a toast says so.
    EXPECT_TRUE(dialogs->Toast()->IsOpen());
    EXPECT_EQ(TextOf(dialogs->Toast()->Text_), game::StoreLinks::NOT_AVAILABLE);
}

TEST(StoreLinksRules, OnlyRealWebAddressesCountAsConfigured) {
    struct Case {
        const char* url;
        bool configured;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.quorvex", true},
        {"http://games.quorvex.net/more", true},
        {"https://store.quorvex.example/apps/quorvex", false},
        {"https://example.com/x", false},
        {"https://www.example.org", false},
        {"https://shop.test/", false},
        {"ftp://files.quorvex.net", false},
        {"https://localhost/", false},
        {"", false},
        {"https://user@EXAMPLE.COM:8080/", false},
        {"https://user@games.quorvex.net:8080/", true},
    };
    for (const Case& c : cases) EXPECT_EQ(game::StoreLinks::IsConfigured(c.url), c.configured) << c.url;
}

}  // namespace
