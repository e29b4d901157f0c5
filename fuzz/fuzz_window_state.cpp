// The remembered window (window.json in the settings folder) as the game reads it at
// start: any file gives either the defaults with a reason, or a state whose sizes are
// within the limits; a state that loads writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/device/WindowState.h"

namespace {

std::vector<std::string> Seeds() {
    return {
        R"({"width": 450, "height": 800, "fullscreen": false})",
        R"({"width": 540, "height": 960, "x": -1200, "y": 40, "fullscreen": true})",
        R"({"height": 800, "width": 90, "x": 99999, "y": -99999})",
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::WriteSeedsIfAsked(Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchRoot root;
    const std::string file = root.Write("window.json", fuzz::Bytes(data, size)).string();
    std::string error;
    const engine::WindowState s = engine::WindowState::Load(file, &error);
    if (!error.empty()) {
        fuzz::Check(s == engine::WindowState{}, "a file that cannot be used gives the defaults");
        fuzz::Check(error.rfind(file + ": ", 0) == 0, "the reason names the file");
        return 0;
    }
    using W = engine::WindowState;
    fuzz::Check(s.width >= W::MIN_SIZE && s.width <= W::MAX_SIZE && s.height >= W::MIN_SIZE && s.height <= W::MAX_SIZE,
                "a loaded size is within the limits");
    fuzz::Check(s.x.has_value() == s.y.has_value(), "a place has both coordinates or none");
    const std::string again = (root.path() / "again.json").string();
    fuzz::Check(s.Save(again), "a loaded state can be written");
    fuzz::Check(engine::WindowState::Load(again) == s, "and reads back the same");
    return 0;
}
