// Where the game's tests find the game's resources: the generated assets first (clips,
// packed art), then the authored ones, the order the program searches them in.
#pragma once

#include "engine/Engine.h"

namespace test_support {

/// An engine configuration over the generated and the authored assets.
inline engine::EngineConfig GameResources() {
    engine::EngineConfig config;
    config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

}  // namespace test_support
