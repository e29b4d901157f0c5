// Scripted input as the headless runs read it (--script FILE): each input is parsed by
// ScriptedInput, and a script that parses is fed frame by frame into Input, as the
// engine's input phase does. A parse either succeeds or names the source and line and
// gives a reason; parsed events are in frame order, from frame 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

const std::string SOURCE = "fuzz.script";

std::vector<std::string> Seeds() {
    return {
        "# frame  action  x     y      [finger]\n30 down 360 400\n31 move 370 420\n90 up 370 420\n",
        "1 down 0 0 0\n1 down 720 1280 1\n2 move 10.5 -3 1\n3 up 10.5 -3 1\n3 up 0 0\n",
        "10 down 100 100 # a comment\n\n  \t\n20 move 1e3 2e2\n25 up 1000 200\n",
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::WriteSeedsIfAsked(Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string(fuzz::Bytes(data, size)), SOURCE, error)) {
        fuzz::Check(error.rfind(SOURCE + ":", 0) == 0, "a parse error names the source and line");
        return 0;
    }
    fuzz::Check(error.empty(), "a parse that succeeds reports no error");
    int last = 0;
    for (const engine::ScriptedEvent& e : script.events()) {
        fuzz::Check(e.frame >= 1 && e.frame >= last, "events are in frame order, from frame 1");
        if (e.frame != last) {
            engine::Input::BeginFrame();
            script.Feed(e.frame);
        }
        last = e.frame;
    }
    engine::Input::Reset();
    return 0;
}
