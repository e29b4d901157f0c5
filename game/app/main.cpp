// The quorvex program: the game, in a window or headless.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "game/app/Boot.h"
#include "game/app/SaveCommands.h"
#include "game/match/autopilot/BalanceReport.h"
#include "game/match/autopilot/BalanceRun.h"
#include "game/match/autopilot/SoakRun.h"
#include "game/match/waves/ContentCheckRun.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "sim") return game::RunBalance(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "balance-report") return game::RunBalanceReport(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "soak") return game::RunSoak(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "check-content") return game::RunContentCheck(argc - 1, argv + 1);
    engine::CommandLine cli("quorvex");
    game::AddGameFlags(cli);
    game::AddSaveFlags(cli);
    std::string error;
    auto options = cli.Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n%s", error.c_str(), cli.Usage().c_str());
        return 2;
    }
    if (options->Has("--help")) {
        // The two runners that share the program have flags of their own.
        std::printf("%s\n%s\n%s", cli.Usage().c_str(), game::BalanceUsage().c_str(), game::SoakUsage().c_str());
        return 0;
    }
    if (options->Has("--version")) {
        std::printf("quorvex %s\n", game::Version());
        return 0;
    }
    // Actions on the saved game run instead of the game.
    if (game::HasSaveCommand(*options)) return game::RunSaveCommand(*options);
    return game::Run(*options, game::FindResourceRoots(*options, game::ProgramPath()));
}
