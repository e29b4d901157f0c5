// Shared set-up of the boot tests: an engine on the game's resources with the game's
// layers and settings, a fresh saved record in a memory store, the null audio
// backend, the application root from its template, frames and seconds of the fixed
// step, taps through the real pointer path, and the log's warnings and errors.
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "game/app/GameController.h"
#include "support/GameEngineFixture.h"
#include "support/LogCapture.h"

namespace boot_test {

using test_support::LogCapture;

/// An engine with the game's boot preparation and a fresh record; no screens registered.
using EngineFixture = test_support::GameEngineFixture;

/// EngineFixture with the application root instantiated from its template.
class RootFixture : public EngineFixture {
protected:
    void SetUp() override {
        root = engine::InstantiateTemplate<game::GameController>("templates/app/game_controller");
        ASSERT_NE(root, nullptr);
        Frame();  // the root's first run
    }
    game::GameController* root = nullptr;
};

}  // namespace boot_test
