// The menus' small widgets: the on/off switch (a click flips and reports, SetValue only
// shows) and the progress bar (the fill's share of the track, the caption, past the
// maximum and at a maximum of zero).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/widgets/MyToggle.h"
#include "game/widgets/ProgressBar.h"
#include "support/GameEngineFixture.h"

namespace {

class Widgets : public test_support::GameEngineFixture {
protected:
    Widgets() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create("Canvas");
        auto* rt = canvas->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        canvas->AddComponent<engine::Canvas>();
    }
    engine::RectTransform* Ui(const char* name, engine::Transform* parent, engine::Vector2 size) {
        auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(Widgets, ASwitchFlipsOnAClickAndOnlyShowsOnSetValue) {
    const engine::Sprite on{}, off{};
    engine::RectTransform* rt = Ui("Toggle", canvas->transform(), {132, 64});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    rt->gameObject()->AddComponent<engine::Button>();
    engine::GameObject* textOn = Ui("On", rt, {60, 40})->gameObject();
    engine::GameObject* textOff = Ui("Off", rt, {60, 40})->gameObject();
    auto* toggle = rt->gameObject()->AddComponent<game::MyToggle>();
    toggle->SpriteOn = &on;
    toggle->SpriteOff = &off;
    toggle->TextOn = textOn;
    toggle->TextOff = textOff;
    std::vector<bool> reported;
    toggle->CallBack = [&] { reported.push_back(toggle->Value); };

    struct Step {
        bool click;  // else SetValue(value)
        bool value;
    };
    for (const Step& s :
         {Step{false, true}, Step{true, false}, Step{true, true}, Step{false, false}, Step{false, false}}) {
        const size_t before = reported.size();
        if (s.click) {
            Tap(rt);
        } else {
            toggle->SetValue(s.value);
        }
        EXPECT_EQ(toggle->Value, s.value);
        EXPECT_EQ(image->sprite, s.value ? &on : &off);
        EXPECT_EQ(textOn->activeSelf(), s.value);
        EXPECT_EQ(textOff->activeSelf(), !s.value);
        EXPECT_EQ(reported.size(), before + (s.click ? 1 : 0)) << "a click reports once; SetValue never";
        if (s.click) {
            EXPECT_EQ(reported.back(), s.value) << "reported after the flip";
        }
    }
}

TEST_F(Widgets, AProgressBarFillsItsShareOfTheTrackAndNeverMore) {
    engine::RectTransform* bar = Ui("Bar", canvas->transform(), {400, 40});
    engine::RectTransform* track = Ui("Track", bar, {400, 40});
    engine::RectTransform* fill = Ui("Fill", track, {0, 40});
    fill->anchorMin = fill->anchorMax = {0, 0.5f};
    fill->pivot = {0, 0.5f};
    auto* caption = Ui("Value", bar, {200, 40})->gameObject()->AddComponent<engine::Text>();
    auto* progress = bar->gameObject()->AddComponent<game::ProgressBar>();
    progress->Progress = fill;
    progress->ProgressBkg = track;
    progress->TextProgress = caption;
    struct Case {
        int value, max;
        float width;
        const char* text;
    };
    for (const Case& c : {Case{2400, 5000, 192, "2400/5000"}, Case{2400, 2000, 400, "2400/2000"},
                          Case{0, 100, 0, "0/100"}, Case{5, 0, 0, "5/0"}, Case{-3, 10, 0, "-3/10"}}) {
        progress->SetProgress(c.value, c.max);
        EXPECT_EQ(caption->text, c.text);
        Seconds(game::ProgressBar::FILL_TIME + 0.05f);
        EXPECT_NEAR(fill->sizeDelta.x, c.width, 0.5f) << c.text;
        EXPECT_NEAR(fill->sizeDelta.y, 40.0f, 0.5f);
    }
}

}  // namespace
