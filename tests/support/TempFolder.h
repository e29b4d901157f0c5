// Fresh, empty folders for tests that write files: one per call, named after the suite,
// the process and a counter, so tests running side by side never share one. The caller
// removes it when done.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace test_support {

/// A new empty folder qv_<tag>_<pid>_<n> in the system's temporary folder.
inline std::filesystem::path MakeTempDir(const char* tag) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("qv_") + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test_support
