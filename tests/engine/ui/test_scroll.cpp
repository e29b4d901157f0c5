// Scroll views and the snapping page list, driven by scripted drags.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Fixture with a 400 by 400 view at the screen centre and a 1600 tall content that scrolls only
// vertically. The movement type is left at the component's default, so a test that needs clamping
// sets it itself.
class ScrollTest : public UiFixture {
protected:
    // Turns an offset from the screen centre (360, 640) into a pointer position. Positive y is up:
    // a drag from -100 to 80 raises the content's anchored y.
    static Vector2 At(float x, float y) { return {360 + x, 640 + y}; }
    void SetUp() override {
        UiFixture::SetUp();
        Image* view = Panel("View", nullptr, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Element("Content", view->transform(), {400, 1600});
        // Content hangs from the top of the view: at rest its top edge meets the view's.
        content->anchorMin = content->anchorMax = {0.5f, 1};
        // With anchor and pivot both on the top edge, anchoredPosition.y is the distance scrolled:
        // 0 shows the top of the content and 1600 - 400 = 1200 shows its bottom. The numbers in
        // the tests below rest on this.
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollTest, ContentFollowsTheDragAndKeepsGoingWithInertia) {
    Down(At(0, -100));
    // Six moves of 30 carry the pointer 180 units. The first is spent on passing the drag
    // threshold, which leaves the 150 expected below, well inside the 0 to 1200 range.
    for (int i = 1; i <= 6; ++i) Move(At(0, -100 + 30.0f * static_cast<float>(i)));
    // The drag starts where the pointer passed the threshold (-70) and follows it from there.
    EXPECT_NEAR(content->anchoredPosition.y, 150, 1e-3);
    Up(At(0, 80));
    EXPECT_GT(scroll->velocity().y, 500.0f) << "the release keeps the drag's speed";
    float before = content->anchoredPosition.y;
    Frames(10);
    EXPECT_GT(content->anchoredPosition.y, before + 50) << "inertia carries the content on";
    float speed = scroll->velocity().y;
    Frames(30);
    EXPECT_LT(scroll->velocity().y, speed) << "and it slows down";
    Frames(300);
    // The comparison with zero is exact, so the slowdown has to end in a real stop and not just
    // decay towards one.
    EXPECT_EQ(scroll->velocity().y, 0.0f) << "until it stops";
    // A touch stops a moving view at once.
    scroll->SetContentAnchoredPosition({0, 300});
    Drag(At(0, -100), At(0, 60), 4);
    // The view must still be coasting when the next touch lands, so only a few frames pass here. A
    // long wait would let it stop by itself and the check would prove nothing.
    Frames(5);
    Down(At(0, 0));
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    Up(At(0, 0));
}

TEST_F(ScrollTest, ClampedMovementNeverLeavesTheBounds) {
    scroll->movementType = MovementType::Clamped;
    // Room to scroll: 1600 - 400 = 1200 canvas units. A fling from 900 would carry past the end.
    scroll->SetContentAnchoredPosition({0, 900});
    Drag(At(0, -150), At(0, 150), 3);
    // Makes sure there is a fling to stop; without speed at release the loop below would pass
    // trivially.
    EXPECT_GT(scroll->velocity().y, 500.0f);
    for (int i = 0; i < 200; ++i) {
        Frame();
        // Checked on every frame, because a view that overshot and sprang back would also end at
        // 1200 and satisfy the final check alone.
        ASSERT_LE(content->anchoredPosition.y, 1200.0f + 1e-3f);
    }
    EXPECT_NEAR(content->anchoredPosition.y, 1200.0f, 1e-3) << "stopped at the bottom edge";
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    scroll->SetContentAnchoredPosition({0, 100});
    Down(At(0, 150));
    for (int i = 1; i <= 3; ++i) {
        Move(At(0, 150 - 100.0f * static_cast<float>(i)));  // would pull the content to -150
        ASSERT_GE(content->anchoredPosition.y, -1e-3f) << "even while dragged";
    }
    Up(At(0, -150));
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3) << "stopped at the top edge";
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4) << "the top is normalised 1";
}

TEST_F(ScrollTest, ElasticMovementStretchesPastTheEdgeAndSpringsBack) {
    Down(At(0, 0));
    for (int i = 1; i <= 5; ++i) Move(At(0, -40.0f * static_cast<float>(i)));
    // Read while the pointer is still down, since the release lets the content spring back towards
    // 0.
    const float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -20.0f) << "pulled past the top edge";
    EXPECT_GT(stretched, -190.0f) << "but less than the pointer moved (rubber band)";
    Up(At(0, -200));
    Frames(90);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f) << "sprung back into place";
}

TEST_F(ScrollTest, NormalizedPositionAndProgrammaticMoves) {
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p.y); });
    // Normalised y runs against the anchored y: anchored = (1 - normalised) * 1200. So 0 gives
    // 1200, and 0.25 gives 0.75 * 1200 = 900.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3) << "0 is the bottom of the content";
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(content->anchoredPosition.y, 900, 1e-3);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4);
    // One report for each of the two calls. Reading normalizedPosition() adds none.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back(), 0.25f, 1e-4);
    Frames(10);
    EXPECT_NEAR(content->anchoredPosition.y, 900, 1e-3) << "a programmatic position inside the bounds stays";
}

namespace {

// Fixture with four pages in a 600 by 800 view. Page n is in view when the content's x is -600 *
// n, and changes records the reported pages in order.
class PageTest : public UiFixture {
protected:
    static Vector2 At(float x, float y) { return {360 + x, 640 + y}; }
    void SetUp() override {
        UiFixture::SetUp();
        Image* view = Panel("Pages", nullptr, {600, 800});
        pages = view->gameObject()->AddComponent<PageView>();
        content = Element("Content", view->transform());
        // The pages start at 10 by 10, so the view-sized pages that the first test finds can only
        // come from the layout.
        for (int i = 0; i < 4; ++i) Panel("Page", content, {10, 10});
        pages->content = content;
        // Attached before the first frame, so a report made during start-up would also land in
        // changes and break the exact lists the tests compare.
        pages->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
        Frame();  // Start lays the pages out
    }
    PageView* pages = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changes;
};

}  // namespace

TEST_F(PageTest, PagesSitSideBySideTheSizeOfTheView) {
    ASSERT_EQ(pages->pageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* page = static_cast<RectTransform*>(content->GetChild(i));
        Rect r = page->screenRect();
        EXPECT_NEAR(r.width, 600, 1e-3);
        EXPECT_NEAR(r.height, 800, 1e-3);
        // The view is 600 wide around x = 360, so its left edge is at 60. Page 0 starts there and
        // page 3 at 60 + 1800 = 1860.
        EXPECT_NEAR(r.x, 60 + 600.0f * static_cast<float>(i), 1e-3) << "page " << i;
    }
}

TEST_F(PageTest, ASwipeSnapsToTheNextPageAndReportsIt) {
    Drag(At(100, 0), At(-100, 0), 4);  // 200 of 600: past the 20 % threshold
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1})) << "reported once, as the snap begins";
    EXPECT_TRUE(pages->isSnapping());
    Frames(30);
    EXPECT_FALSE(pages->isSnapping());
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600) << "the snap ends exactly on the page";
    // A short, slow drag springs back to the same page.
    Down(At(0, 0));
    // Ten steps of 6 make 60 units, a tenth of the page width and so below the 20 % threshold.
    for (int i = 1; i <= 10; ++i) Move(At(-6.0f * static_cast<float>(i), 0));
    // The pointer rests before the release, so the drag's speed is gone and the short distance
    // alone decides.
    Frames(10);
    Up(At(-60, 0));
    Frames(30);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);
    // A quick flick turns the page even when short.
    Drag(At(0, 0), At(60, 0), 2);
    // The same 60 units sprang back above; here they arrive in two steps with no pause, so speed
    // turns the page. Dragging right goes to the previous page.
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PageTest, SnapsEaseOutAndStopAtTheEnds) {
    pages->GoToPage(2, true);
    Frame();
    const float afterOne = content->anchoredPosition.x;
    Frame();
    const float afterTwo = content->anchoredPosition.x;
    EXPECT_LT(afterOne, 0.0f);
    EXPECT_LT(afterTwo, afterOne);
    EXPECT_LT(std::fabs(afterTwo - afterOne), std::fabs(afterOne))
        << "an ease out: the second step is shorter than the first";
    Frames(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1200);
    pages->GoToPage(9, false);
    EXPECT_EQ(pages->currentPage(), 3) << "clamped to the last page";
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1800) << "without animation it jumps";
    Drag(At(-100, 0), At(-300, 0), 4);  // past the last page
    Frames(30);
    EXPECT_EQ(pages->currentPage(), 3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1800);
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
    pages->GoToPage(3);
    EXPECT_EQ(changes.size(), 2u) << "no report when the page does not change";
}

// A vertical list inside a view that scrolls sideways (a list on a page of a swiped tab
// bar): a drag goes to the view that scrolls along the way it starts.
TEST_F(ScrollTest, ADragAlongAnAxisTheListDoesNotScrollMovesTheViewAboveIt) {
    Image* page = Panel("Page", content, {400, 400});
    page->color = Color(0, 0, 0, 0);
    ScrollRect* list = page->gameObject()->AddComponent<ScrollRect>();
    RectTransform* rows = Element("Rows", page->transform(), {400, 1200});
    rows->anchorMin = rows->anchorMax = {0.5f, 1};
    rows->pivot = {0.5f, 1};
    list->content = rows;
    list->horizontal = false;
    list->movementType = MovementType::Unrestricted;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = MovementType::Unrestricted;
    content->anchorMin = content->anchorMax = {0.5f, 0.5f};
    content->pivot = {0.5f, 0.5f};
    content->anchoredPosition = {};
    page->rectTransform()->anchorMin = page->rectTransform()->anchorMax = {0.5f, 0.5f};
    page->rectTransform()->anchoredPosition = {};
    Frame();

    struct Case {
        const char* what;
        Vector2 to;
        bool listMoves, viewMoves;
    };
    for (const Case& c : {Case{"up and down scrolls the list", {10, 150}, true, false},
                          Case{"sideways turns the view", {150, 10}, false, true}}) {
        SCOPED_TRACE(c.what);
        list->SetContentAnchoredPosition({0, 0});
        scroll->SetContentAnchoredPosition({0, 0});
        const Vector2 listBefore = rows->anchoredPosition, viewBefore = content->anchoredPosition;
        Drag(At(0, 0), At(c.to.x, c.to.y), 5);
        EXPECT_EQ(rows->anchoredPosition != listBefore, c.listMoves);
        EXPECT_EQ(content->anchoredPosition != viewBefore, c.viewMoves);
    }
}
