// What a resource loader is handed: the file found for a resource path, and the
// place where it records what is wrong with it. A loader that records a problem
// has failed, whatever it returns; the problems are logged once and kept for the
// asset checker.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetProblem.h"

namespace engine {

class ResourceFile {
public:
    /// `displayName` is how messages name the file ("assets/Data/CardInfo.json").
    ResourceFile(std::string path, std::filesystem::path file, std::string displayName)
        : _path(std::move(path)), _file(std::move(file)), _displayName(std::move(displayName)) {}

    /// The resource path asked for ("Data/CardInfo").
    const std::string& path() const { return _path; }
    /// The file on disk.
    const std::filesystem::path& file() const { return _file; }
    /// The file as messages name it.
    const std::string& displayName() const { return _displayName; }
    /// The extension found (".json").
    std::string extension() const { return _file.extension().string(); }

    /// Reads the whole file; records a problem and returns false when it cannot.
    bool ReadText(std::string& out);
    /// Records a problem with `field` (may be empty) of the file.
    void Error(std::string field, std::string reason) { Error(std::string(), std::move(field), std::move(reason)); }
    /// Records a problem inside node `node` of a template.
    void Error(std::string node, std::string field, std::string reason);

    const std::vector<AssetProblem>& problems() const { return _problems; }
    bool failed() const { return !_problems.empty(); }
    std::vector<AssetProblem> TakeProblems() { return std::exchange(_problems, {}); }

private:
    std::string _path;
    std::filesystem::path _file;
    std::string _displayName;
    std::vector<AssetProblem> _problems;
};

}  // namespace engine
