// Steps an engine frame by frame with the fixed step, the way the tests move time, and
// feeds it pointer events queued for the next frame's input phase (taps through the real
// event path). Fixtures and launches that own an engine derive from it and call Drive()
// once the engine exists; the engine must outlive every frame stepped through the driver.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSnapshot.h"

namespace test_support {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    /// Runs one frame of the fixed step.
    virtual void Frame() { _driven->Step(engine::Time::fixedDeltaTime); }
    /// Runs `n` frames of the fixed step.
    virtual void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs whole frames covering `seconds` of real time, whatever the time scale.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f))); }
    /// Runs frames until `done` holds (true) or `limit` frames have passed (false).
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    /// Queues a pointer event for the next frame's input phase.
    void Input(std::function<void()> event) { _pending.push_back(std::move(event)); }
    /// Presses and releases at the centre of `element`, a frame each, through the event system.
    void Tap(const engine::RectTransform* element) {
        const engine::Rect r = element->screenRect();
        const engine::Vector2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        Input([p] { engine::Input::PointerDown(0, p); });
        Frame();
        Input([p] { engine::Input::PointerUp(0, p); });
        Frame();
    }

    // -- The screens by name, as the input script's click lines drive them. --------
    /// What the interface shows now.
    engine::UiSnapshot Ui() const { return engine::TakeUiSnapshot(_driven->screens().activeName()); }
    /// True when an element with this path can be pressed now.
    bool CanClick(const std::string& path) const {
        const engine::UiSnapshot ui = Ui();
        const engine::UiElement* e = ui.FindPath(path);
        return e && e->interactable;
    }
    /// Runs frames until the element at `path` can be pressed (false after `limit`).
    bool WaitFor(const std::string& path, int limit = 600) {
        return FramesUntil([&] { return CanClick(path); }, limit);
    }
    /// Presses and releases at the centre of the element at `path`, as `click PATH`
    /// does; false (nothing pressed) when it cannot be pressed now.
    bool Click(const std::string& path) {
        const engine::UiSnapshot ui = Ui();
        const engine::UiElement* e = ui.FindPath(path);
        return e && e->interactable && PressAt(e->screenCentre);
    }
    /// The same for the first interactable element labelled `text`, as `click-text` does.
    bool ClickText(const std::string& text) {
        const engine::UiSnapshot ui = Ui();
        const engine::UiElement* e = ui.FindText(text);
        return e && PressAt(e->screenCentre);
    }

protected:
    bool PressAt(engine::Vector2 p) {
        Input([p] { engine::Input::PointerDown(0, p); });
        Frame();
        Input([p] { engine::Input::PointerUp(0, p); });
        Frame();
        return true;
    }
    /// Steps `engine` from now on; its input phase delivers the queued events.
    void Drive(engine::Engine& engine) {
        _driven = &engine;
        engine.SetInputSource([this] {
            for (auto& e : _pending) e();
            _pending.clear();
        });
    }

private:
    engine::Engine* _driven = nullptr;
    std::vector<std::function<void()>> _pending;
};

}  // namespace test_support
