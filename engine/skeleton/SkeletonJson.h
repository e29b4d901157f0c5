// Reads skeleton data from our JSON format (described for content authors in
// assets/skeletons/README.md). Skeleton resources live under "Skeletons/..." and
// are found with the extensions of SkeletonDataExtensions(), in order.
//
// A malformed file loads nothing: every problem found is reported with the file,
// the JSON path of the offending value ("animations.fly.timelines[2].keys[0].time")
// and the reason, and the loader keeps looking so one pass lists them all.
// Sprite paths inside the file are resolved through a callback given by the caller
// (the resource cache); a path it cannot resolve is a problem too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Sprite;

/// One thing wrong with a skeleton file.
struct SkeletonProblem {
    /// The file as messages name it.
    std::string file;
    /// JSON path of the offending value; empty for the whole file.
    std::string path;
    std::string reason;

    /// "file: path: reason", with an empty path left out.
    std::string Message() const;
};

/// Turns a sprite resource path from a skeleton file into a sprite; null when missing.
using SpriteResolver = std::function<const Sprite*(const std::string& spritePath)>;

/// The file extensions of skeleton resources, in the order they are tried.
const std::vector<std::string>& SkeletonDataExtensions();

/// Parses skeleton JSON text. `fileName` names the source in problems. Without a
/// resolver, attachments keep their sprite paths and no sprites (headless use).
/// Null when anything is wrong; `problems` receives every problem found.
std::unique_ptr<SkeletonData> ParseSkeletonData(std::string_view text, const std::string& fileName,
                                                const SpriteResolver& resolveSprite,
                                                std::vector<SkeletonProblem>& problems);

/// Reads and parses the file at `filePath`; problems are logged as errors and, when
/// `problems` is given, also returned there. Null when the file is missing or malformed.
std::unique_ptr<SkeletonData> LoadSkeletonData(const std::string& filePath, const SpriteResolver& resolveSprite = {},
                                               std::vector<SkeletonProblem>* problems = nullptr);

}  // namespace engine
