// Steps an engine frame by frame with the fixed step, the way the tests move time, and
// feeds it pointer events queued for the next frame's input phase (taps through the real
// event path). Fixtures and launches that own an engine derive from it and call Drive()
// once the engine exists; the engine must outlive every frame stepped through the driver.
#pragma once

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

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

protected:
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
