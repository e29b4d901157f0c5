// Shared set-up of the dialog tests: an engine on the game's resources (authored
// templates and art, generated clips), the dialog manager from its template with an
// event system beside it, frames and seconds of the fixed step, and taps on
// interface elements through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/dialogs/DialogManager.h"
#include "game/record/Preference.h"
#include "support/FrameDriver.h"
#include "support/GameResources.h"
#include "support/LogCapture.h"

namespace dialog_test {

using test_support::GameResources;
using test_support::LogCapture;

class DialogFixture : public ::testing::Test, public test_support::FrameDriver {
protected:
    DialogFixture() : engine(GameResources()), audio(engine::NullAudioBackend::Install()) {}

    void SetUp() override {
        // The sounds of the dialogs read the saved record: a fresh one, in memory.
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        game::Preference::DestroyInstance();
        Drive(engine);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        dialogs = engine::InstantiateTemplate<game::DialogManager>("templates/dialogs/dialog_manager");
        ASSERT_NE(dialogs, nullptr);
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        game::Preference::DestroyInstance();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    }

    engine::Engine engine;
    engine::NullAudioBackend& audio;
    game::DialogManager* dialogs = nullptr;
};

}  // namespace dialog_test
