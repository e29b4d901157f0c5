// The speech panel (from the dialog manager, as the match shows it) and the tutorial
// panel that lifts a button above its dimmed backdrop.
#include <algorithm>
#include <string>

#include "HudTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/Player.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogPlayerSaid.h"
#include "game/dialogs/TextTalk.h"
#include "game/dialogs/TutorialController.h"

namespace {

constexpr const char* LINE = "Captain, we detected danger\nnearby! Let's GET OUT of here!";

class SpeechPanel : public hud_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_NE(root, nullptr);
        panel = game::GameController::DialogManager->DialogPlayerSaid();
        ASSERT_NE(panel, nullptr);
        line = panel->TextTalk->_text.get();
        ASSERT_NE(line, nullptr);
    }
    bool Visible(const engine::Ref<engine::Image>& image) const { return image->gameObject()->activeSelf(); }
    game::DialogPlayerSaid* panel = nullptr;
    engine::Text* line = nullptr;
};

TEST_F(SpeechPanel, IsOneDialogCreatedHiddenByTheManager) {
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(game::GameController::DialogManager->DialogPlayerSaid(), panel);
    EXPECT_FLOAT_EQ(panel->timeOpen, 0.3f);
}

TEST_F(SpeechPanel, TheLineTypesOnlyOnceThePanelHasSlidIn) {
    engine::Time::timeScale = 0.0f;  // a hint freezes the match first
    panel->Show(LINE, true, false, true);
    RealSeconds(0.25f);
    EXPECT_EQ(line->text, "") << "still sliding";
    RealSeconds(0.2f);
    EXPECT_NEAR(panel->Group->anchoredPosition.y, panel->homePosition().y, 1e-3f);
    RealSeconds(0.5f);
    EXPECT_FALSE(line->text.empty());
    EXPECT_EQ(std::string(LINE).rfind(line->text, 0), 0u) << "typed from the start of the line";
}

TEST_F(SpeechPanel, ShowsTheGuideOrThePilotAndTheBackdropOnlyWhenAsked) {
    struct Case {
        bool isNPC, isEnd, isBlur;
        float alpha;
    };
    const float authored = panel->backdropColor().a;
    ASSERT_LT(authored, 0.8f) << "the last line of a lesson must read darker";
    for (const Case& c : {Case{true, false, true, authored}, Case{false, false, false, authored},
                          Case{false, true, true, game::DialogPlayerSaid::END_ALPHA}}) {
        SCOPED_TRACE(std::to_string(c.isNPC) + std::to_string(c.isEnd) + std::to_string(c.isBlur));
        panel->Show(LINE, c.isNPC, c.isEnd, c.isBlur);
        RealSeconds(0.5f);
        EXPECT_EQ(Visible(panel->ImageNPC), c.isNPC);
        EXPECT_EQ(Visible(panel->ImageCharacter), !c.isNPC);
        EXPECT_EQ(Visible(panel->BackgroundBlur), c.isBlur);
        EXPECT_NEAR(panel->BackgroundBlur->color.a, c.alpha, 1e-3f);
        panel->Hide();
        RealSeconds(0.4f);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
    }
}

TEST_F(SpeechPanel, ThePilotIsTheOneOfTheShipFlown) {
    const game::TemplateController* registry = game::GameController::TemplateController.get();
    ASSERT_EQ(registry->SpriteCharacters.size(), 6u);
    data().CurrentShip = 2;
    panel->Show(LINE, false, false, true);
    EXPECT_EQ(panel->ImageCharacter->sprite, registry->SpriteCharacters[2]) << "the selection, with no rig";

    engine::GameObject* rig = engine::GameObject::Create("Rig");
    game::Player* player = rig->AddComponent<game::Player>();
    player->CurrentShip = 4;
    panel->Show(LINE, false, false, true);
    EXPECT_EQ(panel->ImageCharacter->sprite, registry->SpriteCharacters[4]) << "the rig's ship while one flies";
}

TEST_F(SpeechPanel, TheMatchSeesThePanelThroughTheHud) {
    engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
    game::UIPlay* hud = engine::InstantiateTemplate<game::UIPlay>("templates/hud/ui_play");
    ASSERT_NE(hud, nullptr);
    Frame();
    EXPECT_FALSE(hud->IsSpeechVisible());
    hud->ShowSpeech(LINE, false, false, true);
    EXPECT_TRUE(hud->IsSpeechVisible());
    EXPECT_EQ(panel->text(), LINE);
    hud->HideSpeech();
    RealSeconds(0.4f);
    EXPECT_FALSE(hud->IsSpeechVisible());
}

// -- The tutorial panel ------------------------------------------------------------------------

class TutorialPanel : public hud_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_NE(root, nullptr);
        tutorial = game::GameController::DialogManager->TutorialController();
        ASSERT_NE(tutorial, nullptr);
        // A screen with a tab bar and, in it, the button to teach.
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::Canvas>();
        auto* screenRect = engine::RequireRectTransform(screen);
        screenRect->anchorMin = {0, 0};
        screenRect->anchorMax = {1, 1};
        screenRect->sizeDelta = {0, 0};
        tabs = engine::RequireRectTransform(engine::GameObject::Create("Tabs", screenRect));
        engine::GameObject::Create("Cards", tabs);
        engine::GameObject* go = engine::GameObject::Create("Upgrade", tabs);
        auto* rect = engine::RequireRectTransform(go);
        rect->anchoredPosition = {-120, -480};
        rect->sizeDelta = {140, 120};
        go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++presses; });
        engine::GameObject::Create("Shop", tabs);
        Frame();
    }
    engine::Vector3 ButtonAt() const { return button->transform()->position(); }

    game::TutorialController* tutorial = nullptr;
    engine::Transform* tabs = nullptr;
    engine::Button* button = nullptr;
    int presses = 0;
};

TEST_F(TutorialPanel, LiftsTheButtonAboveTheBackdropWhereItWasAndGivesItBack) {
    const engine::Vector3 at = ButtonAt();
    tutorial->ShowTutorial(button, "Upgrade here", true);
    EXPECT_EQ(button->transform()->parent(), tutorial->transform()) << "lifted above the dimmed backdrop";
    EXPECT_NEAR(ButtonAt().x, at.x, 1e-3f);
    EXPECT_NEAR(ButtonAt().y, at.y, 1e-3f);
    EXPECT_TRUE(tutorial->GirlTalk->activeSelf());
    ASSERT_TRUE(tutorial->GoArrow->gameObject()->activeSelf());
    const engine::Vector3 arrow = tutorial->transform()->InverseTransformPoint(tutorial->GoArrow->position());
    const engine::Vector3 target = tutorial->transform()->InverseTransformPoint(at);
    EXPECT_NEAR(arrow.x, target.x, 1e-3f);
    EXPECT_NEAR(arrow.y, target.y + game::TutorialController::ARROW_ABOVE, 1e-3f);

    RealSeconds(0.4f);
    EXPECT_NEAR(ButtonAt().y, at.y, 1e-3f) << "the slide moves the panel, not the button";
    Tap(dynamic_cast<engine::RectTransform*>(button->transform()));
    EXPECT_EQ(presses, 1) << "the button still does its own work";
    RealSeconds(0.4f);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf()) << "pressing it ends the lesson";
    EXPECT_FALSE(tutorial->GoArrow->gameObject()->activeSelf());
    EXPECT_EQ(button->transform()->parent(), tabs);
    EXPECT_EQ(button->transform()->GetSiblingIndex(), 1) << "back between its neighbours";
    EXPECT_NEAR(ButtonAt().x, at.x, 1e-3f);
    EXPECT_NEAR(ButtonAt().y, at.y, 1e-3f);
}

TEST_F(TutorialPanel, ALaterLessonOnTheSameButtonHidesOnceAndAPressAfterwardsDoesNothing) {
    for (int lesson = 0; lesson < 3; ++lesson) {
        SCOPED_TRACE(lesson);
        tutorial->ShowTutorial(button, "Upgrade here", lesson % 2 == 0);
        EXPECT_EQ(tutorial->GirlTalk->activeSelf(), lesson % 2 == 0);
        RealSeconds(0.4f);
        Tap(dynamic_cast<engine::RectTransform*>(button->transform()));
        RealSeconds(0.4f);
        EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    }
    EXPECT_EQ(presses, 3);
    Tap(dynamic_cast<engine::RectTransform*>(button->transform()));
    EXPECT_EQ(presses, 4);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf()) << "a hidden panel stays hidden";
    EXPECT_EQ(button->transform()->parent(), tabs);
}

TEST_F(TutorialPanel, AShowWhileAButtonIsBorrowedGivesItBackFirst) {
    engine::GameObject* otherGo = engine::GameObject::Create("Shop2", tabs);
    engine::RequireRectTransform(otherGo);
    auto* other = otherGo->AddComponent<engine::Button>();
    tutorial->ShowTutorial(button, "One", false);
    tutorial->ShowTutorial(other, "Two", false);
    EXPECT_EQ(button->transform()->parent(), tabs);
    EXPECT_EQ(other->transform()->parent(), tutorial->transform());
    tutorial->Hide();
    EXPECT_EQ(other->transform()->parent(), tabs);
}

TEST_F(TutorialPanel, TheArrowBobsInsideItsHolder) {
    tutorial->ShowTutorial(button, "Upgrade here", false);
    const engine::Vector3 holder = tutorial->GoArrow->position();
    float low = 1e9f, high = -1e9f;
    for (int f = 0; f < 70; ++f) {
        Frame();
        const float y = tutorial->ImageArrow->anchoredPosition.y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high - low, game::TutorialController::BOB_HEIGHT, 0.5f);
    EXPECT_NEAR(tutorial->GoArrow->position().y, holder.y, 1e-3f) << "the holder stays over the button";
}

}  // namespace
