#include "game/app/LoadRegion.h"

#include "engine/Engine.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/storage/Preferences.h"
#include "game/app/GameTypes.h"

namespace game {

QV_COMPONENT(LoadRegion, BaseController) { f.Add("isTest", &LoadRegion::isTest); }

namespace {
void LoadSplash() {
    if (engine::Engine* engine = engine::Engine::Current())
        engine->screens().LoadAsync(static_cast<int>(GAME_SCENE::SPLASH));
}
}  // namespace

bool LoadRegion::IsBlocked(std::string_view regionName, int offsetMinutes) {
    // Vietnam is blocked at any offset. At 420 minutes every other region except Thailand is
    // blocked too, while at 480 they all pass.
    return regionName == "Vietnam" || (offsetMinutes > 410 && offsetMinutes < 430 && regionName != "Thailand");
}

void LoadRegion::Awake() {
    if (isTest) LoadSplash();
    const std::string region = engine::Device::RegionName();
    const int offset = engine::Device::UtcOffsetMinutes();
    if (IsBlocked(region, offset)) {
        engine::Log::Info("region check: blocked (region '" + region + "', UTC offset " + std::to_string(offset) +
                          " min)");
        engine::Preferences::SetInt(COUNTRY_KEY, 1);
        engine::Application::Quit();
        // Keeps a blocked device from falling through to the splash request below.
        return;
    }
    LoadSplash();
}

void LoadRegion::Skip() { LoadSplash(); }

}  // namespace game
