#include "engine/core/Screens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Screens::Register(std::string name, Builder builder) {
    if (IndexOf(name) >= 0) {
        Log::Error("screen registered twice: " + name);
        return;
    }
    _screens.push_back(Entry{std::move(name), std::move(builder)});
}

int Screens::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < _screens.size(); ++i)
        if (_screens[i].name == name) return static_cast<int>(i);
    return -1;
}

AsyncOperation Screens::LoadAsync(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("LoadAsync: no screen named '" + name + "'");
        return {};
    }
    return LoadAsync(index);
}

AsyncOperation Screens::LoadAsync(int index) {
    if (index < 0 || index >= count()) {
        Log::Error("LoadAsync: no screen at position " + std::to_string(index));
        return {};
    }
    AsyncOperation op;
    op._state = std::make_shared<AsyncOperation::State>();
    _pending.push_back(Pending{index, Time::frameCount, op._state});
    return op;
}

void Screens::CompleteLoads(int frame) {
    // One load per frame, and never in the frame that asked for it, so that a
    // waiting routine always sees isDone turn true on a later frame.
    if (_pending.empty() || _pending.front().requestFrame >= frame) return;
    Pending p = std::move(_pending.front());
    _pending.pop_front();
    _world.UnloadScreenObjects(++_loadCount);
    Time::StartLevel();
    _active = p.index;
    if (const Builder& build = _screens[static_cast<size_t>(p.index)].builder) build();
    p.state->done = true;
}

}  // namespace engine
