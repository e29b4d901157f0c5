// Pointer routing: the topmost raycast target wins (siblings, children, canvas
// order), canvas groups block or let through, masks clip hits, and a button
// clicks only on a press and a release on it.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Counts the events an element receives.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    // Kept apart because a press can arrive without becoming a click, for example when the release
    // lands elsewhere.
    int downs = 0, clicks = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// Adds recording targets and a coordinate helper to the shared fixture. None of these tests sets a
// screen size, so they rely on the default output being 720 × 1280; the canvas scale is then 1 and
// a canvas unit is one pixel.
class EventsTest : public UiFixture {
protected:
    // The screen is the 720 × 1280 reference; canvas (0, 0) is screen (360, 640).
    static Vector2 At(float x, float y) { return {360 + x, 640 + y}; }
    // The Image makes the element hittable and the Recorder on the same object receives the
    // events. A null parent places it directly on the canvas.
    Recorder* Target(const char* name, Transform* parent, Vector2 size, Vector2 position = {}) {
        Image* image = Panel(name, parent, size, position);
        return image->gameObject()->AddComponent<Recorder>();
    }
};

}  // namespace

TEST_F(EventsTest, TheTopmostTargetGetsThePress) {
    Recorder* back = Target("Back", nullptr, {400, 400});
    Recorder* front = Target("Front", nullptr, {200, 200}, {100, 0});  // later sibling: on top
    Recorder* child = Target("Child", back->transform(), {50, 50}, {-150, 0});
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), front->gameObject());
    EXPECT_EQ(EventSystem::Raycast(At(-150, 0)), child->gameObject()) << "a child draws over its parent";
    EXPECT_EQ(EventSystem::Raycast(At(-100, 100)), back->gameObject());
    EXPECT_EQ(EventSystem::Raycast(At(300, 300)), nullptr);
    Tap(At(150, 0));
    EXPECT_EQ(front->clicks, 1);
    EXPECT_EQ(back->downs, 0);

    // A second canvas with a higher order is on top of the first.
    GameObject* popupCanvas = GameObject::Create("Popup");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 10;
    Recorder* dialog = Target("Dialog", popupCanvas->transform(), {100, 100}, {150, 0});
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), dialog->gameObject());
    popupCanvas->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), front->gameObject());
    // Graphics that are not raycast targets, and inactive ones, are not hit.
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), back->gameObject());
    back->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), dialog->gameObject())
        << "the lower canvas is hit where nothing covers it";
    dialog->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), nullptr);
}

TEST_F(EventsTest, CanvasGroupsBlockOrLetThePointerThrough) {
    Recorder* below = Target("Below", nullptr, {400, 400});
    RectTransform* overlay = Element("Overlay", nullptr, {400, 400});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    // Top and Below cover the same area, so the settings of the group alone decide which of them a
    // tap reaches.
    Recorder* top = Target("Top", overlay, {400, 400});

    Tap(At(0, 0));
    EXPECT_EQ(top->clicks, 1);
    EXPECT_EQ(below->clicks, 0);

    group->blocksRaycasts = false;
    Tap(At(0, 0));
    EXPECT_EQ(top->clicks, 1) << "a group that does not block lets the pointer through";
    EXPECT_EQ(below->clicks, 1);

    group->blocksRaycasts = true;
    group->interactable = false;
    Tap(At(0, 0));
    // The one press counted here is from the first tap; this tap added none.
    EXPECT_EQ(top->downs, 1) << "a group that is not interactable swallows the press";
    EXPECT_EQ(below->clicks, 1) << "...and nothing below receives it";
    EXPECT_TRUE(Input::IsPointerOverUI());

    // Nested groups combine: an inner group cannot re-enable what an outer one blocks.
    group->interactable = true;
    group->blocksRaycasts = false;
    // The inner group sits on the target itself, below the outer group that lets the pointer
    // through.
    auto* inner = top->gameObject()->AddComponent<CanvasGroup>();
    inner->blocksRaycasts = true;
    EXPECT_EQ(EventSystem::Raycast(At(0, 0)), below->gameObject());
    // Cuts the link to the outer group, so just the inner group's own blocking counts and the
    // target can be hit again.
    inner->ignoreParentGroups = true;
    EXPECT_EQ(EventSystem::Raycast(At(0, 0)), top->gameObject());
}

TEST_F(EventsTest, MasksClipHitsAndNestedMasksIntersect) {
    Recorder* below = Target("Below", nullptr, {600, 600});
    RectTransform* mask = Element("Mask", nullptr, {200, 200});
    mask->gameObject()->AddComponent<RectMask2D>();
    Recorder* wide = Target("Wide", mask, {600, 100});
    EXPECT_EQ(EventSystem::Raycast(At(50, 0)), wide->gameObject());
    // The point lies within Wide, which reaches x = 300, but beyond the mask's edge at 100.
    EXPECT_EQ(EventSystem::Raycast(At(250, 0)), below->gameObject()) << "outside the mask the child is not there";
    RectTransform* inner = Element("InnerMask", mask, {200, 200});
    // The inner mask spans x from 50 to 250 and the outer one from -100 to 100, which leaves 50 to
    // 100 for the elements under both.
    inner->anchoredPosition = {150, 0};  // overlaps the outer mask on x in [50, 100]
    inner->gameObject()->AddComponent<RectMask2D>();
    Recorder* deep = Target("Deep", inner, {600, 600});
    EXPECT_EQ(EventSystem::Raycast(At(75, 0)), deep->gameObject());
    // The y of 60 keeps the point out of Wide, whose half height is 50; at y = 0 Wide would be hit
    // instead of Below.
    EXPECT_EQ(EventSystem::Raycast(At(25, 60)), below->gameObject()) << "inside the outer mask but not the inner one";
    EXPECT_EQ(EventSystem::Raycast(At(150, 0)), below->gameObject()) << "inside the inner mask but not the outer one";
}

TEST_F(EventsTest, IsPointerOverUIAnswersForTheCurrentPointer) {
    Target("Panel", nullptr, {200, 200});
    Move(At(0, 0));
    EXPECT_TRUE(Input::IsPointerOverUI());
    Move(At(300, 300));
    EXPECT_FALSE(Input::IsPointerOverUI());
    // The pointer then returns to the panel, where the answer was true before, so the change comes
    // from the disabled event system.
    events->SetEnabled(false);
    Move(At(0, 0));
    EXPECT_FALSE(Input::IsPointerOverUI()) << "without an event system nothing is over the interface";
}

namespace {
struct ClickCase {
    const char* name;
    Vector2 press, release;
    int clicks;
};
}  // namespace

TEST_F(EventsTest, AButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    Image* image = Panel("Button", nullptr, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const ClickCase cases[] = {
        {"press and release on it", At(0, 0), At(50, 20), 1},
        {"released elsewhere", At(0, 0), At(0, 300), 0},
        {"pressed elsewhere", At(0, 300), At(0, 0), 0},
    };
    // Press and release run in separate frames, and the counter is reset for each case, so a click
    // left over from one case cannot count in the next.
    for (const ClickCase& c : cases) {
        clicks = 0;
        Down(c.press);
        Up(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    // The label on the button passes its press on to the button.
    auto* label = Panel("Label", button->transform(), {100, 40});
    (void)label;
    clicks = 0;
    // The label is a raycast target of its own and lies on top at this point, but has no handler,
    // so the press has to travel up to the parent.
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    clicks = 0;
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 0);
    // The tint is checked after one more frame, so that the button has had an update since the
    // change.
    Frame();
    EXPECT_EQ(image->stateTint, button->disabledColor) << "a button that cannot be used is tinted";
    button->interactable = true;
    Frame();
    EXPECT_EQ(image->stateTint, Color::white);
}

TEST_F(EventsTest, AButtonShrinksWhileHeldAndComesBack) {
    Image* image = Panel("Button", nullptr, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    // With an own scale of 2 the pressed size must be 2 * pressedScale. A button that set
    // pressedScale directly would pass at scale 1 and fail here.
    button->transform()->SetLocalScale({2, 2, 1});
    Down(At(0, 0));
    // Ten frames give the shrinking time to finish before the scale is compared.
    Frames(10);
    EXPECT_NEAR(button->transform()->localScale().x, 2 * button->pressedScale, 1e-4);
    Up(At(0, 0));
    Frames(10);
    EXPECT_EQ(button->transform()->localScale(), (Vector3{2, 2, 1})) << "back to its own scale";
}

TEST_F(EventsTest, ADragTakesThePressOverAndCancelsTheClick) {
    Image* view = Panel("View", nullptr, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Element("Content", view->transform(), {400, 1200});
    scroll->content = content;
    scroll->horizontal = false;
    // The button lies inside the content, so it gets the press first, and the scroll view has to
    // take the gesture over from an ancestor.
    auto* button = Panel("Button", content, {200, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Below the threshold it is still a press of the button.
    Drag(At(0, 0), At(0, 5), 2);
    EXPECT_EQ(clicks, 1);
    // The pointer moves 30 units per frame, well past the 5 units that still counted as a press.
    Drag(At(0, 0), At(0, 120), 4);
    // The counter is not reset between the two drags, so the 1 is the click of the first.
    EXPECT_EQ(clicks, 0 + 1) << "the drag went to the scroll view, no click";
    EXPECT_FALSE(button->isPressed());
    // A loose bound: it shows that the content followed the pointer without fixing how much of the
    // 120 units is spent before the drag begins.
    EXPECT_GT(content->anchoredPosition.y, 50.0f);
}

TEST_F(EventsTest, AHandlerDestroyedMidGestureStopsReceivingEvents) {
    Image* image = Panel("Button", nullptr, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Down(At(0, 0));
    Destroy(image->gameObject());
    // Runs a frame between Destroy and the release, so the release comes when the pressed object
    // has been deleted, while the gesture that began on it is still open.
    Frame();
    Up(At(0, 0));
    EXPECT_EQ(clicks, 0);
}
