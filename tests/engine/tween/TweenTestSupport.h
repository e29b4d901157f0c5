// Shared by the tween suites: an Engine per test, frame stepping, an event log and a
// log capture for the warnings that misuse must produce.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

using Events = std::vector<std::string>;

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override { engine::Log::SetSink(std::move(_previousSink)); }

    /// `n` frames of the fixed 1/60 s step.
    void Frames(int n) { engine.StepFrames(n); }
    /// One frame of `seconds` (at most Time::maximumDeltaTime).
    void Frame(float seconds) { engine.Step(seconds); }

    engine::Transform* NewTransform(const char* name = "T") { return engine::GameObject::Create(name)->transform(); }
    /// Records `what` in the event log.
    std::function<void()> Mark(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }
    Events Take() { return std::exchange(events, {}); }

    /// A tween of `value` that belongs to no object.
    engine::Tween TweenValue(float& value, float end, float duration) {
        return engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    engine::Engine engine;
    Events events;
    std::vector<std::string> warnings;

private:
    engine::Log::Sink _previousSink;
};

}  // namespace tweentest
