// The three dialogs every screen leans on, from their authored templates: the
// notice (title and callback rules, pressed through the real pointer path), the
// toast (its timing when shown again) and the loading overlay (its tip and its
// logo's one drop).
#include <set>
#include <string>

#include "DialogTestSupport.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/Toast.h"

using dialog_test::DialogFixture;
using engine::Color;

namespace {

// Keeps one notice for the whole test, so whatever a Show leaves behind, such as a title or a
// callback, is there for the next one to meet.
class NoticeTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        notice = dialogs->DialogNoti();
        ASSERT_NE(notice, nullptr);
    }
    /// Lets the opening finish, then presses `button`.
    void Press(const engine::Ref<engine::Button>& button) {
        Seconds(0.3f);
        // A failed ASSERT returns from this helper only; the calling test goes on, so its own
        // checks still run afterwards.
        ASSERT_TRUE(button);
        Tap(button->GetComponent<engine::RectTransform>());
    }
    bool Shown() const { return notice->gameObject()->activeSelf(); }
    game::DialogNoti* notice = nullptr;
};

}  // namespace

TEST_F(NoticeTest, TheTitleFollowsTheOverloadUsed) {
    notice->Show("NOT ENOUGHT COIN.", "OPPS!", Color::red);
    EXPECT_EQ(notice->TextContent->text, "NOT ENOUGHT COIN.");
    EXPECT_EQ(notice->TextTitle->text, "OPPS!");
    EXPECT_EQ(notice->TextTitle->color, Color::red);

    notice->Show("NOT ENOUGHT GEM.");
    EXPECT_EQ(notice->TextContent->text, "NOT ENOUGHT GEM.");
    EXPECT_EQ(notice->TextTitle->text, "OPPS!") << "the message alone keeps the last title";
    EXPECT_EQ(notice->TextTitle->color, Color::red);

    // The title was red until now, so white shows that giving a title without a colour resets the
    // colour instead of keeping the last one.
    notice->Show("Saved.", "DONE");
    EXPECT_EQ(notice->TextTitle->text, "DONE");
    EXPECT_EQ(notice->TextTitle->color, Color::white);
}

TEST_F(NoticeTest, OkRunsTheCallbackOnceAndNoLaterNoticeInheritsIt) {
    int runs = 0;
    notice->Show("Spend 200 gems?", "CONFIRM", [&runs] { ++runs; });
    Press(notice->ButtonOk);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown());

    notice->Show("Nothing to confirm.");
    Press(notice->ButtonOk);
    EXPECT_EQ(runs, 1) << "Show(content) cleared the callback";
    EXPECT_FALSE(Shown());

    // A callback is armed and then dismissed with the close button, so it is still unspent when
    // the coloured overload runs next. If that overload left it in place, the OK press below would
    // raise runs to 2.
    notice->Show("Spend 200 gems?", "CONFIRM", [&runs] { ++runs; });
    Press(notice->ButtonClose);
    EXPECT_EQ(runs, 1) << "close never confirms";
    EXPECT_FALSE(Shown());
    notice->Show("NOT ENOUGHT GEM.", "OPPS!", Color::red);
    Press(notice->ButtonOk);
    EXPECT_EQ(runs, 1) << "the coloured overload cleared it too";
}

TEST_F(NoticeTest, ACallbackThatOpensTheNextNoticeLeavesItShown) {
    // The callback shows the same notice object again. If the OK handler hid the notice after
    // running the callback, step two would vanish at once, so hiding has to come first.
    notice->Show("Step one.", "TUTORIAL", [this] { notice->Show("Step two.", "TUTORIAL"); });
    Press(notice->ButtonOk);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(notice->TextContent->text, "Step two.");
}

TEST_F(DialogFixture, AToastShownAgainShowsTheNewTextAndGoesTwoAndAHalfSecondsLater) {
    game::Toast* toast = dialogs->Toast();
    ASSERT_NE(toast, nullptr);
    toast->Show("LOCKED");
    Seconds(1.0f);
    toast->Show("COMPLETE STAGE 5 FIRST");
    EXPECT_EQ(toast->Text_->text, "COMPLETE STAGE 5 FIRST");
    engine::CanvasGroup* group = toast->FadeGroup.get();
    ASSERT_NE(group, nullptr);

    // Time counts from the second Show. At 1.9 s the toast is still 0.1 s short of its fade, which
    // runs from 2.0 to 2.5 s, so it must be opaque and not yet raised.
    Seconds(1.9f);  // the first toast's fade would be half done by now
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(group->transform()->localPosition().y, 0.0f);
    Seconds(0.35f);  // 2.25 s: half way through the fade and the rise (the default ease)
    // OutQuad at 0.5 gives 1 - 0.5 × 0.5 = 0.75, so alpha should be near 0.25 and the rise near
    // 112.5 of its 150. The tolerances allow for the fixed step not landing exactly on the half.
    const float done = engine::Evaluate(engine::Ease::OutQuad, 0.5f);
    EXPECT_NEAR(group->alpha, 1.0f - done, 0.03f);
    EXPECT_NEAR(group->transform()->localPosition().y, 150.0f * done, 4.0f);
    Seconds(0.2f);  // 2.45 s
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    Seconds(0.1f);  // 2.55 s
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    // Hiding leaves the group at the top of its rise, so the next Show has to bring it back to 0
    // itself.
    EXPECT_FLOAT_EQ(group->transform()->localPosition().y, 150.0f);
}

TEST_F(DialogFixture, TheLoadingOverlayDrawsATipOnlyWhenItComesUp) {
    game::DialogLoad* load = dialogs->DialogLoad();
    ASSERT_NE(load, nullptr);
    auto tipOf = [&] { return load->Text_->text; };
    std::set<std::string> tips;
    for (auto tip : game::TextData::TIPS) tips.insert("TIP: " + std::string(tip));

    load->Show();
    EXPECT_TRUE(load->gameObject()->activeSelf());
    EXPECT_TRUE(tips.count(tipOf())) << tipOf();

    // This text is not among the tips, so any new draw would overwrite it and be noticed. Show is
    // repeated both at once and a frame later.
    load->Text_->SetText("the tip being read");
    load->Show();
    Frame();
    load->Show();
    EXPECT_EQ(tipOf(), "the tip being read") << "shown while visible: the tip stays";

    // Hidden and shown again: a fresh draw each time, over every tip.
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // Hide has to come first, since Show on a visible overlay keeps its tip. No frame runs in
        // the loop, so hiding must take effect at once.
        load->Hide();
        load->Show();
        ASSERT_TRUE(tips.count(tipOf())) << tipOf();
        seen.insert(tipOf());
    }
    // Equality asks for every tip to turn up within the 100 draws, so a tip that can never be
    // drawn fails the test.
    EXPECT_EQ(seen, tips);
}

TEST_F(DialogFixture, TheLogoDropsIntoPlaceOncePerRun) {
    game::DialogLoad* load = dialogs->DialogLoad();
    engine::RectTransform* logo = load->Logo->rectTransform();
    const float authored = logo->anchoredPosition.y;
    // The logo must start above its resting height, or there would be no drop to measure.
    ASSERT_GT(authored, game::DialogLoad::LOGO_Y);

    load->Show();
    EXPECT_TRUE(load->isMoveLogo);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(logo->anchoredPosition.y, authored) << "it waits 0.2 s";
    float lowest = authored;
    // The overshoot lasts only a few frames and is gone at the end, so the lowest point is
    // gathered frame by frame. Forty frames are about 0.67 s, enough for the rest of the wait and
    // the whole drop.
    for (int i = 0; i < 40; ++i) {
        Frame();
        lowest = std::min(lowest, logo->anchoredPosition.y);
    }
    EXPECT_LT(lowest, game::DialogLoad::LOGO_Y - 5.0f) << "out-back: it overshoots, then settles";
    EXPECT_FLOAT_EQ(logo->anchoredPosition.y, game::DialogLoad::LOGO_Y);

    load->Hide();
    // The logo is moved by hand so that a second drop would show as a change. The full second that
    // follows is longer than the first wait and drop took together.
    logo->SetAnchoredPosition({0, 300});
    load->Show();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(logo->anchoredPosition.y, 300.0f) << "no second drop";
}
