// The content check: loads every template under a resource folder of every root and
// returns every problem found (file, node, field, reason) instead of stopping at the
// first. Tests run it on fixtures; a tools/ program runs it on all content.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetProblem.h"

namespace engine {

class Resources;

/// Resource paths of the templates (*.json) under `folder` in every root, sorted, each once.
std::vector<std::string> ListTemplates(const Resources& resources, const std::string& folder = "templates");

/// Loads every template under `folder` (without logging) and returns all their problems.
std::vector<AssetProblem> CheckTemplates(Resources& resources, const std::string& folder = "templates");

}  // namespace engine
