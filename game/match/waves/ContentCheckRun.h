// `quorvex check-content`: the content check over everything the game ships — every
// template, every path and every stage with its wave references — printing each problem
// as "file: field: reason" and failing when there is one, so a build or an author finds
// a broken stage before a player does.
//
// What must stay true: the exit status is 0 only when no problem was found; every
// problem found is printed, not only the first.
#pragma once

#include <cstdio>
#include <vector>

#include "engine/assets/AssetProblem.h"

namespace engine {
class Resources;
}

namespace game {

/// Every problem of the shipped content folders ("templates", "paths", "stages") under `resources`.
std::vector<engine::AssetProblem> CheckContent(engine::Resources& resources);

/// The command: checks the game's own resource roots, prints to `out` (problems) and
/// `err`, and returns 0 when clean, 1 when not, 2 on a bad argument.
int RunContentCheck(int argc, char** argv, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace game
