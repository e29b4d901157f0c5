// Haptics: the null backend records calls in order; the controller backend rumbles
// a connected pad (a virtual one here) with the pattern of each call, does nothing
// without one, and picks up a pad plugged in later.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/ControllerHaptics.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/NullHaptics.h"

using namespace engine;

namespace {

struct Rumble {
    uint16_t low, high;
};
std::vector<Rumble> g_rumbles;

int RecordRumble(void*, Uint16 low, Uint16 high) {
    g_rumbles.push_back({low, high});
    return 0;
}

// A game controller that exists only in the platform's joystick list.
int AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.Rumble = &RecordRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace

TEST(Haptics, TheNullBackendRecordsEachCallInOrder) {
    NullHaptics& haptics = NullHaptics::Install();
    Haptics::Vibrate();
    Haptics::HeavyImpact();
    Haptics::Vibrate();
    EXPECT_EQ(haptics.calls(),
              (std::vector<HapticKind>{HapticKind::Vibrate, HapticKind::HeavyImpact, HapticKind::Vibrate}));
    EXPECT_EQ(haptics.Count(HapticKind::Vibrate), 2);
    EXPECT_EQ(haptics.Count(HapticKind::HeavyImpact), 1);
    Haptics::SetBackend(nullptr);
    Haptics::Vibrate();  // a fresh null backend takes the call
    EXPECT_EQ(dynamic_cast<NullHaptics*>(&Haptics::backend())->calls().size(), 1u);
}

TEST(Haptics, AControllerRumblesWithEachPatternAndNothingHappensWithoutOne) {
    g_rumbles.clear();
    Haptics::SetBackend(std::make_unique<ControllerHaptics>());
    auto& haptics = static_cast<ControllerHaptics&>(Haptics::backend());
    Haptics::Vibrate();
    EXPECT_EQ(haptics.controller(), nullptr);
    EXPECT_TRUE(g_rumbles.empty());

    int index = AttachVirtualPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    Haptics::Vibrate();
    Haptics::HeavyImpact();
    ASSERT_EQ(g_rumbles.size(), 2u) << "a pad plugged in later is found";
    EXPECT_EQ(g_rumbles[0].low, ControllerHaptics::VIBRATE.low);
    EXPECT_EQ(g_rumbles[0].high, ControllerHaptics::VIBRATE.high);
    EXPECT_EQ(g_rumbles[1].low, ControllerHaptics::HEAVY_IMPACT.low);
    EXPECT_EQ(g_rumbles[1].high, ControllerHaptics::HEAVY_IMPACT.high);

    SDL_JoystickDetachVirtual(index);
    Haptics::HeavyImpact();
    EXPECT_EQ(g_rumbles.size(), 2u) << "an unplugged pad is let go";
    EXPECT_EQ(haptics.controller(), nullptr);
    Haptics::SetBackend(nullptr);
}
