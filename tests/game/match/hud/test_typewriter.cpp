// The typewriter: a fixed step per frame, whatever the frame's time or the time scale;
// a character every 4 frames with the defaults; a finished line held about 200 frames
// (the single-precision sum first reaches 2 on the 201st) before it types again.
#include <string>

#include "HudTestSupport.h"
#include "engine/ui/Text.h"
#include "game/dialogs/TextTalk.h"

namespace {

class Typewriter : public hud_test::GameFixture {
protected:
    game::TextTalk* Make(const std::string& authored = "") {
        engine::GameObject* go = engine::GameObject::Create("Line");
        text = go->AddComponent<engine::Text>();
        text->text = authored;
        return go->AddComponent<game::TextTalk>();
    }
    /// Frames until the shown text changes, counting the frame that changed it.
    int FramesToNextChange(int limit = 1000) {
        const std::string before = text->text;
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (text->text != before) return n;
        }
        return -1;
    }
    engine::Text* text = nullptr;
};

TEST_F(Typewriter, ShowsOneMoreCharacterEveryFourFramesEvenWhileFrozen) {
    struct Case {
        const char* name;
        float timeScale;
    };
    for (const Case& c : {Case{"running", 1.0f}, Case{"slow motion", 0.1f}, Case{"frozen", 0.0f}}) {
        SCOPED_TRACE(c.name);
        engine::Time::timeScale = c.timeScale;
        game::TextTalk* talk = Make();
        talk->SetText("ABCDE");
        EXPECT_EQ(text->text, "") << "a new line starts empty";
        for (const char* shown : {"A", "AB", "ABC", "ABCD", "ABCDE"}) {
            EXPECT_EQ(FramesToNextChange(), 4);
            EXPECT_EQ(text->text, shown);
        }
        engine::Destroy(talk->gameObject());
        Frame();
    }
}

TEST_F(Typewriter, AFinishedLineStaysTwoHundredFramesThenTypesAgainFromNothing) {
    game::TextTalk* talk = Make();
    talk->SetText("Hi");
    Frames(8);
    ASSERT_EQ(text->text, "Hi");
    Frames(200);
    EXPECT_EQ(text->text, "Hi") << "200 steps of 0.01 sum to just under 2";
    Frame();
    EXPECT_EQ(text->text, "") << "the 201st frame starts the line again";
    EXPECT_EQ(FramesToNextChange(), 4);
    EXPECT_EQ(text->text, "H");
}

TEST_F(Typewriter, WithoutLoopAFinishedLineStays) {
    game::TextTalk* talk = Make();
    talk->IsLoop = false;
    talk->SetText("Ok");
    Frames(8 + 600);
    EXPECT_EQ(text->text, "Ok");
}

TEST_F(Typewriter, SetTextRestartsFromAnEmptyText) {
    game::TextTalk* talk = Make();
    talk->SetText("First line");
    Frames(20);
    ASSERT_EQ(text->text, "First");
    Frames(2);  // half-way to the next character: the new line must not inherit it
    talk->SetText("Second");
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(FramesToNextChange(), 4);
    EXPECT_EQ(text->text, "S");
}

TEST_F(Typewriter, TakesTheAuthoredTextWhenGivenNothing) {
    Make("Authored");
    Frame();
    EXPECT_EQ(text->text, "") << "the first frame starts the authored line from nothing";
    Frames(3);
    EXPECT_EQ(text->text, "A");
}

TEST_F(Typewriter, ALineGivenBeforeItFirstRunsIsKept) {
    game::TextTalk* talk = Make("Authored");
    talk->SetText("Given");
    Frames(4);
    EXPECT_EQ(text->text, "G");
}

TEST_F(Typewriter, CountsCharactersNotBytes) {
    game::TextTalk* talk = Make();
    talk->SetText("\xC3\xA9t\xC3\xA9");  // "été": three characters, five bytes
    EXPECT_EQ(talk->Length(), 3);
    Frames(4);
    EXPECT_EQ(text->text, "\xC3\xA9") << "a two-byte character is never cut in half";
    Frames(4);
    EXPECT_EQ(text->text, "\xC3\xA9t");
    Frames(4);
    EXPECT_EQ(text->text, "\xC3\xA9t\xC3\xA9");
}

TEST_F(Typewriter, AnEmptyLineStaysEmptyAndNeverCrashes) {
    game::TextTalk* talk = Make();
    talk->SetText("");
    Frames(450);
    EXPECT_EQ(text->text, "");
}

}  // namespace
