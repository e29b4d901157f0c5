// Key focus: which element a direction, Tab or Shift+Tab reaches (a table over
// rectangles), and the event system's use of it on a real canvas — keys move a
// visible focus, Enter and Space press it, a dialog in front takes the focus, the
// pointer hides it, and a canvas without key navigation is never entered.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 3 × 2 grid, in reading order: a b c on the top row, d e f below; e is a little
// to the right of b, so in-line moves matter.
//   a(0,100) b(100,100) c(200,100)
//   d(0,0)   e(120,0)   f(200,0)
const std::vector<Rect> GRID = {{0, 100, 50, 50}, {100, 100, 50, 50}, {200, 100, 50, 50},
                                {0, 0, 50, 50},   {120, 0, 50, 50},   {200, 0, 50, 50}};

struct PickCase {
    int from;
    FocusMove move;
    int expected;
};

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, ReachesTheNearestOnThatSidePreferringInLine) {
    const PickCase& c = GetParam();
    EXPECT_EQ(PickFocus(GRID, c.from, c.move), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Grid, Pick,
                         ::testing::Values(PickCase{0, FocusMove::Right, 1}, PickCase{1, FocusMove::Right, 2},
                                           PickCase{2, FocusMove::Right, -1},  // nothing further: it stays
                                           PickCase{1, FocusMove::Down, 4}, PickCase{4, FocusMove::Up, 1},
                                           PickCase{0, FocusMove::Up, -1}, PickCase{5, FocusMove::Left, 4},
                                           PickCase{3, FocusMove::Left, -1},
                                           PickCase{2, FocusMove::Down, 5},  // straight down beats the nearer diagonal
                                           PickCase{5, FocusMove::Next, 0},
                                           PickCase{0, FocusMove::Previous, 5},  // Tab wraps around
                                           PickCase{2, FocusMove::Next, 3},
                                           PickCase{-1, FocusMove::Down, 0}));  // nothing focused: the first

TEST(FocusOrder, RowsFromTheTopThenLeftToRight) {
    // Screen positions grow upwards: the top row has the larger y. Items on one row
    // differ a little in height; they still read as one row.
    std::vector<FocusCandidate> c = {{nullptr, {200, 10, 50, 50}},
                                     {nullptr, {0, 100, 50, 50}},
                                     {nullptr, {100, 110, 50, 30}},
                                     {nullptr, {0, 0, 50, 50}}};
    SortReadingOrder(c);
    const float xs[] = {0, 100, 0, 200};
    const float ys[] = {100, 110, 0, 10};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].rect.x, xs[i]) << i;
        EXPECT_EQ(c[i].rect.y, ys[i]) << i;
    }
}

class FocusTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SetUpScreen(720, 1280);
    }
    Button* MakeButton(const char* name, Vector2 at, Transform* parent = nullptr) {
        Image* image = Panel(name, parent, {160, 80}, at);
        auto* b = image->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    void Key(engine::Key k) {
        Frame([k] {
            Input::KeyDown(k);
            Input::KeyUp(k);
        });
    }
    std::string Focused() const { return events->focused() ? events->focused()->name : ""; }
    std::vector<std::string> clicked;
};

}  // namespace

TEST_F(FocusTest, KeysMoveAVisibleFocusAndEnterOrSpacePressesIt) {
    MakeButton("Play", {0, 200});
    MakeButton("Shop", {-200, 0});
    MakeButton("Cards", {200, 0});
    Frame();
    EXPECT_FALSE(events->focusVisible()) << "no ring until a key is used";
    Key(Key::Down);
    EXPECT_TRUE(events->focusVisible());
    EXPECT_EQ(Focused(), "Play") << "the first key shows the focus on the first element";
    Key(Key::Down);
    EXPECT_EQ(Focused(), "Shop") << "Shop and Cards are as far below: a tie goes to the first in reading order";
    Key(Key::Right);
    EXPECT_EQ(Focused(), "Cards");
    Key(Key::Enter);
    Key(Key::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Cards", "Cards"}));
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Play") << "Tab wraps from the last to the first";
    Key(Key::BackTab);
    EXPECT_EQ(Focused(), "Cards");
}

TEST_F(FocusTest, APressWithNothingShownOnlyShowsTheFocus) {
    MakeButton("Play", {0, 0});
    Frame();
    Key(Key::Enter);
    EXPECT_TRUE(clicked.empty()) << "a press never lands where the player could not see the focus";
    EXPECT_EQ(Focused(), "Play");
    Key(Key::Enter);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play"}));
}

TEST_F(FocusTest, TheFocusSkipsWhatCannotBeUsedAndWhatIsCovered) {
    MakeButton("Top", {0, 300});
    Button* off = MakeButton("Off", {0, 150});
    off->interactable = false;
    MakeButton("Bottom", {0, 0});
    Frame();
    Key(Key::Down);
    Key(Key::Down);
    EXPECT_EQ(Focused(), "Bottom") << "the button that cannot be used is stepped over";

    // A dialog opens in front: a full-screen panel with its own button. The focus,
    // showing, moves into it, and what lies behind cannot be reached any more.
    Image* dialog = Panel("Dialog", nullptr, {720, 1280});
    MakeButton("Close", {0, -300}, dialog->transform());
    Frame();
    EXPECT_EQ(Focused(), "Close");
    Key(Key::Up);
    EXPECT_EQ(Focused(), "Close") << "nothing behind the dialog is reachable";
    Key(Key::Enter);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Close"}));

    // The dialog goes away: the focus returns to the first element left.
    dialog->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "Top");
}

TEST_F(FocusTest, ThePointerHidesTheFocusAndAKeyBringsItBack) {
    MakeButton("A", {0, 200});
    MakeButton("B", {0, 0});
    Frame();
    Key(Key::Down);
    Key(Key::Down);
    ASSERT_EQ(Focused(), "B");
    Tap({360, 100});  // empty space
    EXPECT_FALSE(events->focusVisible());
    Key(Key::Up);
    EXPECT_TRUE(events->focusVisible());
    EXPECT_EQ(Focused(), "B") << "the first key after the pointer shows where the focus was";
    Key(Key::Up);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusTest, ACanvasWithoutKeyNavigationIsNeverEntered) {
    // A match's HUD: the direction keys steer there, so its pause button never takes the focus.
    canvas->keyNavigation = false;
    MakeButton("Pause", {0, 0});
    Frame();
    Key(Key::Down);
    Key(Key::Enter);
    EXPECT_EQ(events->focused(), nullptr);
    EXPECT_TRUE(clicked.empty());
}
