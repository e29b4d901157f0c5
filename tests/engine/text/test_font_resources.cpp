// Fonts by resource path: the installed faces named by the game's .font files.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/text/Font.h"

using namespace engine;

TEST(FontResources, InstalledFacesResolveThroughTheirFontFiles) {
    EngineConfig config;
    config.resourceRoots = {QUORVEX_ASSETS_DIR};
    Engine engine(config);
    Font* display = Resources::Load<Font>("Fonts/Display");
    Font* body = Resources::Load<Font>("Fonts/Body");
    ASSERT_NE(display, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(display, body);
    EXPECT_EQ(Resources::Load<Font>("Fonts/Display"), display) << "cached";
    EXPECT_EQ(Resources::Load<Font>("Fonts/Nothing"), nullptr);
}
