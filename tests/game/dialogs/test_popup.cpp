// The popup base and the sliding dialog: the opening (backdrop fade, out-back
// pop-in) on unscaled time, so it plays while the game is frozen; its hooks; a show
// replayed while shown; hiding; and the sliding dialog's edges, its home place and
// its backdrop button.
#include <algorithm>
#include <ostream>

#include "DialogTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/dialogs/Popup.h"
#include "game/dialogs/SlideDialog.h"

using dialog_test::DialogFixture;
using engine::Vector2;

namespace {

/// Counts the hooks of the opening.
template <class Base>
class Counting : public Base {
public:
    int loads = 0;
    int shows = 0;
    void OnLoadComplete() override { ++loads; }
    void OnShowComplete() override { ++shows; }
};

constexpr engine::Color BACKDROP{0.1f, 0.2f, 0.3f, 0.6f};

class PopupTest : public DialogFixture {
protected:
    /// A dialog built in code: a full-screen root, a backdrop (optional) and a 400 × 300
    /// panel at `home`. Fields are set before the first activation, as a template would.
    template <class T>
    T* Make(bool withBackdrop, Vector2 home = {}) {
        engine::GameObject* go = engine::GameObject::Create("TestDialog", dialogs->ParentDialog.get());
        go->SetActive(false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {};
        auto* dialog = go->AddComponent<T>();
        if (withBackdrop) {
            engine::GameObject* child = engine::GameObject::Create("Backdrop", go->transform());
            auto* brt = child->AddComponent<engine::RectTransform>();
            brt->anchorMin = {0, 0};
            brt->anchorMax = {1, 1};
            brt->sizeDelta = {};
            auto* b = child->AddComponent<engine::Image>();
            b->color = BACKDROP;
            dialog->BackgroundBlur = b;
        }
        auto* panel = engine::GameObject::Create("Panel", go->transform())->AddComponent<engine::RectTransform>();
        panel->sizeDelta = {400, 300};
        panel->anchoredPosition = home;
        dialog->Group = panel;
        return dialog;
    }
    static float ScaleOf(const game::Popup* p) { return p->Group->localScale().x; }
    static float BackdropAlpha(const game::Popup* p) { return p->BackgroundBlur->color.a; }
};

}  // namespace

TEST_F(PopupTest, OpensWithAnOutBackPopOnUnscaledTimeWhileTheGameIsFrozen) {
    auto* popup = Make<Counting<game::Popup>>(true);
    engine::Time::timeScale = 0.0f;
    popup->Show();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ScaleOf(popup), 0.7f);
    EXPECT_FLOAT_EQ(BackdropAlpha(popup), 0.0f);
    EXPECT_EQ(popup->loads, 0) << "the opening starts at the end of the frame";

    Frame();
    EXPECT_EQ(popup->loads, 1);
    EXPECT_FLOAT_EQ(ScaleOf(popup), 0.7f);

    float peak = 0.0f;
    for (int i = 0; i < 12; ++i) {  // 0.2 s
        Frame();
        peak = std::max(peak, ScaleOf(popup));
        EXPECT_GE(ScaleOf(popup), 0.7f);
    }
    EXPECT_GT(peak, 1.02f) << "out-back overshoots before settling";
    Frame();
    EXPECT_FLOAT_EQ(ScaleOf(popup), 1.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(popup), BACKDROP.a);
    EXPECT_FLOAT_EQ(popup->BackgroundBlur->color.b, BACKDROP.b) << "back to the captured colour";
    EXPECT_EQ(popup->shows, 1);
    EXPECT_EQ(popup->loads, 1);
    EXPECT_FLOAT_EQ(engine::Time::time, 0.0f) << "no game time passed";
}

TEST_F(PopupTest, ShowWhileShownReplaysTheWholeOpening) {
    auto* popup = Make<Counting<game::Popup>>(true);
    popup->Show();
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(ScaleOf(popup), 1.0f);

    popup->Show();
    EXPECT_FLOAT_EQ(ScaleOf(popup), 0.7f);
    EXPECT_FLOAT_EQ(BackdropAlpha(popup), 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(popup), 1.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(popup), BACKDROP.a);
    EXPECT_EQ(popup->loads, 2);
    EXPECT_EQ(popup->shows, 2);
}

TEST_F(PopupTest, HideIsImmediateAndAHiddenDialogNeverCompletesItsOpening) {
    auto* popup = Make<Counting<game::Popup>>(true);
    popup->Show();
    Frames(3);  // the pop-in is under way
    popup->Hide();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(popup->shows, 0);

    // Hidden in the frame it was shown: the opening never starts.
    popup->Show();
    popup->Hide();
    Seconds(0.5f);
    EXPECT_EQ(popup->loads, 1);
    EXPECT_EQ(popup->shows, 0);
}

TEST_F(PopupTest, WithoutABackdropTheOpeningStillCompletesOnTime) {
    auto* popup = Make<Counting<game::Popup>>(false);
    popup->Show();
    Frames(6);
    EXPECT_EQ(popup->shows, 0);
    Seconds(0.2f);
    EXPECT_EQ(popup->shows, 1);
}

// -- Sliding dialogs -----------------------------------------------------------------

namespace {

struct EdgeCase {
    game::DIALOG_TYPE type;
    Vector2 parkedOffset;  // from home, for a 400 × 300 panel
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << static_cast<int>(c.type); }

class SlideTest : public PopupTest, public ::testing::WithParamInterface<EdgeCase> {};

}  // namespace

TEST_P(SlideTest, SlidesInFromItsEdgeAndBackOut) {
    const Vector2 home{30, -50};
    auto* slide = Make<game::SlideDialog>(true, home);
    slide->DialogType = GetParam().type;
    const Vector2 parked = home + GetParam().parkedOffset;
    engine::Time::timeScale = 0.0f;  // slides play while the game is frozen

    slide->Show();
    EXPECT_FLOAT_EQ(ScaleOf(slide), 1.0f) << "no pop for a sliding dialog";
    EXPECT_EQ(slide->Group->anchoredPosition, parked);
    Frame();
    Seconds(0.2f);
    Frame();
    EXPECT_EQ(slide->Group->anchoredPosition, home);

    slide->Hide();
    EXPECT_TRUE(slide->gameObject()->activeSelf()) << "stays up while it slides out";
    Frames(6);
    EXPECT_TRUE(slide->gameObject()->activeSelf());
    EXPECT_LT(BackdropAlpha(slide), BACKDROP.a);
    Seconds(0.2f);
    EXPECT_FALSE(slide->gameObject()->activeSelf());
    EXPECT_EQ(slide->Group->anchoredPosition, parked);
    EXPECT_FLOAT_EQ(BackdropAlpha(slide), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Edges, SlideTest,
                         ::testing::Values(EdgeCase{game::DIALOG_TYPE::TOP, {0, 300}},
                                           EdgeCase{game::DIALOG_TYPE::BOT, {0, -300}},
                                           EdgeCase{game::DIALOG_TYPE::LEFT, {-400, 0}},
                                           EdgeCase{game::DIALOG_TYPE::RIGHT, {400, 0}}));

TEST_F(PopupTest, ASlidingDialogAuthoredAtTheCentreComesBackThereEveryTime) {
    // A home of (0, 0) is a real place: the second show must not take the parked
    // position left by the first slide-out for home.
    auto* slide = Make<game::SlideDialog>(true, {0, 0});
    slide->DialogType = game::DIALOG_TYPE::BOT;
    for (int round = 0; round < 2; ++round) {
        slide->Show();
        Seconds(0.4f);
        EXPECT_EQ(slide->Group->anchoredPosition, Vector2(0, 0)) << "round " << round;
        slide->Hide();
        Seconds(0.4f);
        ASSERT_FALSE(slide->gameObject()->activeSelf());
    }
}

TEST_F(PopupTest, TheBackdropButtonOfASlidingDialogHidesIt) {
    auto* slide = Make<game::SlideDialog>(true);
    slide->ButtonBackground = slide->BackgroundBlur->gameObject()->AddComponent<engine::Button>();
    slide->Show();
    Seconds(0.4f);
    Tap(slide->BackgroundBlur->rectTransform());
    Seconds(0.4f);
    EXPECT_FALSE(slide->gameObject()->activeSelf());
}
