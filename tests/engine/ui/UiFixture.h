// Shared set-up of the interface tests: an engine with a canvas and an event
// system, pointer input fed at the input phase of the next frame, and helpers that
// build elements in canvas units.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    /// Output size; the canvas scale is outputHeight / 1280.
    void SetUpScreen(int width, int height) {
        engine.render().SetBackend(std::make_unique<engine::NullRenderBackend>(width, height));
    }
    void SetUp() override {
        engine.SetInputSource([this] {
            for (auto& e : _pending) e();
            _pending.clear();
        });
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    /// A child element with a RectTransform, centred, of `size` canvas units.
    engine::RectTransform* Element(const char* name, engine::Transform* parent, engine::Vector2 size = {100, 100}) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvasObject->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    /// An element with an Image (a raycast target).
    engine::Image* Panel(const char* name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position = {}) {
        engine::RectTransform* rt = Element(name, parent, size);
        rt->anchoredPosition = position;
        return rt->gameObject()->AddComponent<engine::Image>();
    }

    // Pointer input, delivered at the next frame's input phase; each runs one frame.
    void Down(engine::Vector2 p) {
        Frame([p] { engine::Input::PointerDown(0, p); });
    }
    void Move(engine::Vector2 p) {
        Frame([p] { engine::Input::PointerMove(0, p); });
    }
    void Up(engine::Vector2 p) {
        Frame([p] { engine::Input::PointerUp(0, p); });
    }
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    /// Drags from `from` to `to` in `steps` frames, then releases there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }
    void Frame(std::function<void()> input = {}) {
        if (input) _pending.push_back(std::move(input));
        engine.Step(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    engine::Engine engine;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace uitest
