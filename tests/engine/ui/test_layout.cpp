// RectTransform layout under a scaled canvas: anchors, pivots, size deltas, nested
// rectangles following their parent, and the transform replacement.
#include "UiFixture.h"
#include "engine/core/World.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Places rectangles under a canvas at half scale and compares them with positions worked out by
// hand. The fixture sets a 360 × 640 screen before the base set-up runs, so 720 × 1280 canvas
// units map to it at 0.5. Tests write anchors, pivot, position and size in canvas units, then read
// rect() in those units or screenRect() in screen pixels with y upwards. Most reads follow the
// writes with no frame between, so the layout has to be brought up to date by the read itself.
class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        SetUpScreen(360, 640);  // half the reference: canvas scale 0.5
        UiFixture::SetUp();
    }
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, screen pixels at scale 0.5
};

}  // namespace

TEST_F(LayoutTest, AnchorsPivotsAndSizeDeltasPlaceRectanglesOnTheScaledScreen) {
    // In the top-right row the pivot corner lands at (720 - 20, 1280 - 30) = (700, 1250) units, or
    // (350, 625) pixels; taking off 50 × 30 gives (300, 595). In the left column the anchors span
    // 320 to 960, the pivot point is 320 + 0.25 × 640 + 20 = 500, and the bottom is 500 - 160 =
    // 340 units, or 170 pixels.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {130, 295, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {10, 10, 340, 620}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 60}, {300, 595, 50, 30}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {0, 0, 360, 75}},
        {"left column, pivot off-centre", {0, 0.25f}, {0, 0.75f}, {0, 0.25f}, {40, 20}, {120, 0}, {20, 170, 60, 320}},
    };
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    for (const LayoutCase& c : cases) {
        RectTransform* rt = Element(c.name, nullptr);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        Rect r = rt->screenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3) << c.name;
        EXPECT_NEAR(r.y, c.screen.y, 1e-3) << c.name;
        EXPECT_NEAR(r.width, c.screen.width, 1e-3) << c.name;
        EXPECT_NEAR(r.height, c.screen.height, 1e-3) << c.name;
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // Index 1 is the top-left corner and index 3 the bottom-right, so between them they check
        // the top and right edges. World units equal screen pixels on this canvas.
        EXPECT_NEAR(corners[1].y, c.screen.yMax(), 1e-3) << c.name << ": corners run bottom-left, top-left, ...";
        EXPECT_NEAR(corners[3].x, c.screen.xMax(), 1e-3) << c.name;
    }
}

TEST_F(LayoutTest, ChildrenFollowWhenTheParentRectangleChanges) {
    RectTransform* panel = Element("Panel", nullptr, {400, 300});
    RectTransform* fill = Element("Fill", panel);
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {-20, -20};
    RectTransform* badge = Element("Badge", panel, {40, 40});
    // Both anchors sit on the panel's top-right corner and the position stays zero, so the badge's
    // centre lies exactly on that corner.
    badge->anchorMin = badge->anchorMax = {1, 1};
    EXPECT_FLOAT_EQ(fill->rect().width, 380);
    panel->SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(fill->rect().width, 580) << "a stretched child grows with its parent";
    // The panel is centred at 360 units and is now 600 wide, so its right edge is at 660 units, or
    // 330 pixels.
    EXPECT_NEAR(badge->screenRect().center().x, (360 + 300) * 0.5f, 1e-3) << "an anchored child moves with the edge";
    // A template writes the fields directly; the next read lays out again.
    panel->sizeDelta = {200, 300};
    EXPECT_FLOAT_EQ(fill->rect().width, 180);
    fill->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 50);
    // The anchors span the panel's 200 units, so a width of 50 needs a size delta of 50 - 200 =
    // -150.
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, -150) << "the anchors stay, the size delta absorbs the difference";
    EXPECT_FLOAT_EQ(fill->rect().width, 50);
}

TEST_F(LayoutTest, MovingTheTransformItselfIsKeptAsTheAnchoredPosition) {
    RectTransform* rt = Element("Moved", nullptr, {100, 100});
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->EnsureLayout();
    rt->SetLocalPosition({150, 250, 0});  // what a move tween on the transform does
    EXPECT_EQ(rt->rect().width, 100);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{510, 890}))
        << "canvas origin is its centre; anchor (0,0) is at (-360,-640)";
    EXPECT_NEAR(rt->screenRect().center().x, 180 + 75, 1e-3);
}

TEST_F(LayoutTest, AddingARectTransformReplacesThePlainTransform) {
    GameObject* parent = GameObject::Create("Parent", canvasObject->transform());
    GameObject* child = GameObject::Create("Child", parent->transform());
    GameObject* sibling = GameObject::Create("Sibling", canvasObject->transform());
    Transform* old = parent->transform();
    // A Ref turns false once its object is destroyed. The raw pointer cannot tell, so it must not
    // be followed after the replacement.
    Ref<Transform> oldRef(old);
    auto* rt = parent->AddComponent<RectTransform>();
    EXPECT_FALSE(oldRef) << "the plain transform is gone";
    EXPECT_EQ(parent->transform(), rt);
    EXPECT_EQ(parent->GetComponent<RectTransform>(), rt);
    EXPECT_EQ(rt->parent(), canvasObject->transform());
    EXPECT_EQ(rt->GetSiblingIndex(), 0) << "keeps its place among its siblings";
    EXPECT_EQ(sibling->transform()->GetSiblingIndex(), 1);
    ASSERT_EQ(rt->childCount(), 1);
    EXPECT_EQ(child->transform()->parent(), rt);
    rt->sizeDelta = {300, 200};
    // The child has a plain transform too, so it is replaced in turn. Stretched with no size
    // delta, it takes the parent's full height of 200.
    auto* childRect = child->AddComponent<RectTransform>();
    childRect->anchorMin = {0, 0};
    childRect->anchorMax = {1, 1};
    childRect->sizeDelta = {};
    EXPECT_FLOAT_EQ(childRect->rect().height, 200);
    // Graphics bring their own RectTransform.
    GameObject* plain = GameObject::Create("Plain", canvasObject->transform());
    plain->AddComponent<Image>();
    EXPECT_NE(dynamic_cast<RectTransform*>(plain->transform()), nullptr);
}

TEST_F(LayoutTest, InstantiatedElementsKeepTheirLayoutFields) {
    RectTransform* rt = Element("Original", nullptr, {120, 80});
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->pivot = {1, 0};
    rt->anchoredPosition = {-10, 10};
    GameObject* copy = Instantiate(rt->gameObject(), canvasObject->transform());
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(crt, nullptr);
    Rect a = rt->screenRect(), b = crt->screenRect();
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    // A fixed number, 120 units at 0.5, so that the copy is not merely equal to an original that
    // is wrong itself.
    EXPECT_NEAR(b.width, 60, 1e-3);
}

TEST_F(LayoutTest, TheCanvasFollowsTheScreen) {
    RectTransform* bar = Element("Bar", nullptr);
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 100};
    EXPECT_NEAR(bar->screenRect().height, 50, 1e-3);
    engine.render().SetBackend(std::make_unique<NullRenderBackend>(1080, 1920));
    // The new screen size reaches the canvas through a frame: 1080 / 720 = 1.5, so the 100-unit
    // bar becomes 150 pixels high and still touches the top.
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    Rect r = bar->screenRect();
    EXPECT_NEAR(r.height, 150, 1e-3);
    EXPECT_NEAR(r.width, 1080, 1e-3);
    EXPECT_NEAR(r.yMax(), 1920, 1e-3);
}
