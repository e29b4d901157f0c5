// The stage content check: a stage file that loads can still point its waves at the
// wrong kind of template (a path where an enemy belongs, an enemy without a path), and
// the match would only find out when the wave comes, skipping it with a log line; an
// endless stage can leave a pool empty or give one background to swap between. This
// check finds those while the content is built: every problem names the stage's file
// and the field at fault, as the loader's own problems do.
//
// What must stay true: a stage the match plays whole has no problem here; a stage that
// does not load reports its load problems (never an empty list).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetProblem.h"

namespace engine {
class Resources;
}

namespace game {

/// Every problem of the stage template `path` ("stages/stage1"): its load problems, or,
/// when it loads, each reference of its wave driver that is missing or of the wrong kind
/// (the campaign's LevelController, or the endless pools of an EndlessController).
std::vector<engine::AssetProblem> CheckStage(engine::Resources& resources, const std::string& path);

/// CheckStage over every template under `folder`, in path order.
std::vector<engine::AssetProblem> CheckStages(engine::Resources& resources, const std::string& folder = "stages");

}  // namespace game
