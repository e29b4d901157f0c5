// The screen registry: named screens in a fixed order (loaded by position or by
// name). A load is asynchronous: it completes in the last phase of a later frame —
// the old screen's objects are destroyed (those kept across loads excepted), the new
// screen's builder creates its objects, and the operation's isDone turns true.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

/// The completion flag of a screen load, shared with the loader.
class AsyncOperation {
public:
    AsyncOperation() = default;
    bool isDone() const { return _state && _state->done; }
    /// 0 while waiting, 1 once done.
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    /// False for the operation of a refused request (an unknown screen).
    bool valid() const { return static_cast<bool>(_state); }

private:
    friend class Screens;
    struct State {
        bool done = false;
    };
    std::shared_ptr<State> _state;
};

class Screens {
public:
    using Builder = std::function<void()>;

    explicit Screens(World& world) : _world(world) {}

    /// Adds a screen at the next position.
    void Register(std::string name, Builder builder);
    int count() const { return static_cast<int>(_screens.size()); }
    /// Position of a screen by name, -1 if unknown.
    int IndexOf(const std::string& name) const;
    const std::string& NameAt(int index) const { return _screens[static_cast<size_t>(index)].name; }

    /// Requests a load; an unknown name or position is logged and yields an invalid operation.
    AsyncOperation LoadAsync(const std::string& name);
    AsyncOperation LoadAsync(int index);
    /// Position of the screen shown now, -1 before the first load.
    int activeIndex() const { return _active; }
    std::string activeName() const { return _active >= 0 ? NameAt(_active) : std::string(); }
    bool loading() const { return !_pending.empty(); }

    /// Frame phase: completes the oldest pending load requested before this frame.
    void CompleteLoads(int frame);

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Pending {
        int index;
        int requestFrame;
        std::shared_ptr<AsyncOperation::State> state;
    };
    World& _world;
    std::vector<Entry> _screens;
    std::deque<Pending> _pending;
    int _active = -1;
    int _loadCount = 0;
};

}  // namespace engine
