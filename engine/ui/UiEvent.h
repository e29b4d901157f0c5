// UiEvent: a list of callbacks an interface element invokes (a button's onClick, a
// page list's onPageChanged). Listeners are code, not authored data: templates
// build the element, game code subscribes when the screen opens.
//
// What must stay true: a listener may add or remove listeners, or destroy the
// element, while the event is being invoked; listeners added during an
// invocation first run on the next one.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    /// Adds a callback, run after those already there.
    void AddListener(std::function<void(Args...)> listener) { _listeners.push_back(std::move(listener)); }
    /// Removes every callback.
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }

    /// Runs the callbacks in the order they were added.
    void Invoke(Args... args) {
        const size_t n = _listeners.size();
        for (size_t i = 0; i < n && i < _listeners.size(); ++i) {
            std::function<void(Args...)> listener = _listeners[i];  // survives a RemoveAllListeners inside it
            if (listener) listener(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> _listeners;
};

}  // namespace engine
