// One thing wrong with a piece of content: the file, where in it, and why.
// Loaders record these, the log shows their Message() and the asset checker returns
// lists of them instead of stopping at the first. Files are named as the loader
// found them: "<root folder name>/<resource path><extension>", for example
// "assets/templates/enemies/small1.json".
#pragma once

#include <string>

namespace engine {

/// A problem found in a content file.
struct AssetProblem {
    /// The file, "assets/templates/enemies/small1.json".
    std::string file;
    /// Path of child names inside a template ("Body/Gun"); empty for the root or a whole file.
    std::string node;
    /// The field or key at fault ("Enemy.CharacterInfo.Hp", "layer"); empty for the whole file.
    std::string field;
    /// Why ("expected a number").
    std::string reason;

    /// "file: children node: field: reason", with the empty parts left out.
    std::string Message() const;
    bool operator==(const AssetProblem&) const = default;
};

}  // namespace engine
