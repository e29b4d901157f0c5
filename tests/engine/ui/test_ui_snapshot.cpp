// The interface as a test engine sees it: which elements are listed (visible ones
// only), their paths, labels and canvas rectangles, whether a press at their centre
// would reach them, and the input script's click lines that press them by name.
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSnapshot.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class UiSnapshotTest : public UiFixture {
protected:
    Button* MakeButton(const char* name, Transform* parent, Vector2 size, Vector2 position, const char* label) {
        Image* image = Panel(name, parent, size, position);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicked.push_back(name); });
        if (label) {
            RectTransform* rt = Element("Label", image->transform(), size);
            auto* text = rt->gameObject()->AddComponent<Text>();
            text->text = label;
            text->raycastTarget = false;
        }
        return button;
    }
    std::vector<std::string> clicked;
};

}  // namespace

TEST_F(UiSnapshotTest, ListsVisibleElementsWithPathsLabelsAndCanvasRects) {
    canvasObject->name = "Main";
    Transform* bar = Element("TopBar", nullptr, {720, 140});
    MakeButton("Play", bar, {200, 80}, {-100, 0}, "<color=#FF8700>PLAY</color> NOW");
    Button* off = MakeButton("Off", bar, {100, 80}, {200, 0}, "OFF");
    off->interactable = false;
    MakeButton("Hidden", bar, {100, 80}, {0, 300}, "HIDDEN")->gameObject()->SetActive(false);
    Transform* faded = Element("Faded", nullptr, {720, 1280});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    MakeButton("Ghost", faded, {100, 100}, {0, -400}, "GHOST");
    // A mask that clips its content away entirely.
    RectTransform* mask = Element("Mask", nullptr, {100, 100});
    mask->anchoredPosition = {0, 500};
    mask->gameObject()->AddComponent<RectMask2D>();
    MakeButton("Clipped", mask, {50, 50}, {0, 400}, "CLIPPED");
    Frame();

    const UiSnapshot ui = TakeUiSnapshot("Main");
    std::vector<std::string> paths;
    for (const UiElement& e : ui.elements) paths.push_back(e.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Main/TopBar/Play", "Main/TopBar/Play/Label", "Main/TopBar/Off",
                                               "Main/TopBar/Off/Label"}))
        << "inactive, faded out and clipped elements are not listed";

    const UiElement* play = ui.FindPath("Main/TopBar/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text, "PLAY NOW") << "the label, without its markup";
    EXPECT_TRUE(play->interactable);
    // Centred on the canvas, 100 left of the middle: x 160..360, y 600..680 from the top.
    EXPECT_EQ(play->rect, (Rect{160, 600, 200, 80}));
    EXPECT_FALSE(ui.FindPath("Main/TopBar/Off")->interactable) << "a disabled button";
    EXPECT_FALSE(ui.FindPath("Main/TopBar/Play/Label")->interactable) << "a text takes no presses";
    EXPECT_EQ(ui.FindText("OFF"), nullptr) << "click-text finds only interactable elements";
    EXPECT_EQ(ui.FindText("PLAY NOW"), play);

    const auto json = nlohmann::json::parse(ui.ToJson());
    EXPECT_EQ(json["screen"], "Main");
    EXPECT_EQ(json["elements"][0]["path"], "Main/TopBar/Play");
    EXPECT_EQ(json["elements"][0]["rect"], nlohmann::json::array({160, 600, 200, 80}));
    EXPECT_EQ(json["elements"][0]["interactable"], true);
}

TEST_F(UiSnapshotTest, AButtonCoveredByAnotherCanvasIsNotInteractable) {
    MakeButton("Play", nullptr, {200, 200}, {}, "PLAY");
    GameObject* dialogs = GameObject::Create("Dialogs");
    dialogs->AddComponent<Canvas>()->sortingOrder = 10;
    Panel("Backdrop", dialogs->transform(), {720, 1280});
    Frame();
    const UiSnapshot ui = TakeUiSnapshot("Main");
    ASSERT_NE(ui.FindPath("Canvas/Play"), nullptr);
    EXPECT_FALSE(ui.FindPath("Canvas/Play")->interactable) << "a press would land on the backdrop";
}

TEST_F(UiSnapshotTest, ScriptClicksPressElementsByPathAndLabelAndStopOnAMissingOne) {
    MakeButton("Play", nullptr, {200, 80}, {0, 200}, "PLAY");
    MakeButton("Shop", nullptr, {200, 80}, {0, -200}, "SHOP");
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 click Canvas/Play\n5 click-text SHOP\n8 click Canvas/Nowhere\n", "ui.txt", error))
        << error;
    script.SetTargetResolver([](const ScriptedEvent& e, std::string& why) -> std::optional<Vector2> {
        const UiSnapshot ui = TakeUiSnapshot("Main");
        const UiElement* found =
            e.action == ScriptedEvent::Action::Click ? ui.FindPath(e.target) : ui.FindText(e.target);
        if (found && found->interactable) return found->screenCentre;
        why = "not there";
        return std::nullopt;
    });
    std::string feedError;
    bool fed = true;
    engine.SetInputSource([&] { fed = script.Feed(Time::frameCount, &feedError) && fed; });
    Frames(7);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play", "Shop"})) << "each click is a press and a release on it";
    EXPECT_TRUE(fed);
    Frame();
    EXPECT_FALSE(fed);
    EXPECT_EQ(feedError, "frame 8: click Canvas/Nowhere: not there");
}
