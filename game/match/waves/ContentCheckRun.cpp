#include "game/match/waves/ContentCheckRun.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/Resources.h"
#include "engine/device/Application.h"
#include "game/app/Boot.h"
#include "game/app/GameLayers.h"
#include "game/match/waves/StageCheck.h"

namespace game {

std::vector<engine::AssetProblem> CheckContent(engine::Resources& resources) {
    std::vector<engine::AssetProblem> all = engine::CheckTemplates(resources, "templates");
    for (std::vector<engine::AssetProblem> more : {engine::CheckTemplates(resources, "paths"), CheckStages(resources)})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

int RunContentCheck(int argc, char** argv, std::FILE* out, std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        std::fprintf(err, "quorvex check-content: unknown argument '%s'\nusage: quorvex check-content\n", argv[i]);
        return 2;
    }
    engine::Application::SetHeadless(true);
    engine::EngineConfig config;
    config.resourceRoots = ResourceRoots();
    engine::Engine engine(config);
    GameLayers::Name();  // templates name their layers
    const std::vector<engine::AssetProblem> problems = CheckContent(engine.resources());
    for (const engine::AssetProblem& p : problems) std::fprintf(out, "%s\n", p.Message().c_str());
    if (!problems.empty()) {
        std::fprintf(err, "quorvex check-content: %zu problem(s)\n", problems.size());
        return 1;
    }
    std::fprintf(err, "quorvex check-content: no problems\n");
    return 0;
}

}  // namespace game
