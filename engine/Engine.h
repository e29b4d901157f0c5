// The Engine owns one world and its subsystems and runs the frame. The order of
// the frame is the contract every game class relies on; it is written down here
// and in Step(), and nowhere else:
//
//   1. input events            (backend → Input)
//   2. physics contacts        (enter / stay / exit, delivered to behaviours)
//   3. Start, then Update
//   4. routines waiting for the next frame, for time or for a condition
//   5. tweens
//   6. LateUpdate
//   7. render                  (render hooks; none in a bare headless run)
//   8. end-of-frame routines
//   9. deferred destruction
//  10. screen-load completion
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Screens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

struct EngineConfig {
    uint64_t seed = 1;
    /// Folders searched, in order, for resources ("templates/...", "Audios/...").
    std::vector<std::string> resourceRoots;
    /// Nothing this engine runs is ever shown or heard (balance runs, re-simulated
    /// matches): the render phase never runs, sprites get their shape but no pixels and
    /// sound clips their length but no samples. Everything that shapes play runs exactly
    /// as in an engine that draws.
    bool simulationOnly = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    World& world() { return *_world; }
    RoutineScheduler& routines() { return *_routines; }
    TweenManager& tweens() { return *_tweens; }
    PhysicsWorld& physics() { return *_physics; }
    Screens& screens() { return *_screens; }
    Resources& resources() { return *_resources; }
    RenderSystem& render() { return *_render; }
    /// Headless runs that nobody looks at may skip the render phase entirely (a
    /// simulation-only engine never renders, whatever is asked here).
    void SetRenderingEnabled(bool on) { _renderingEnabled = on && !_config.simulationOnly; }
    bool renderingEnabled() const { return _renderingEnabled; }
    /// See EngineConfig::simulationOnly.
    bool simulationOnly() const { return _config.simulationOnly; }
    /// True while the current engine is simulation-only: what only serves the picture may
    /// skip its work (never what play reads, nor anything that draws random numbers or
    /// makes objects).
    static bool CurrentIsSimulationOnly() { return s_current && s_current->_config.simulationOnly; }

    /// Runs one frame of `unscaledDelta` real seconds (clamped to Time::maximumDeltaTime).
    void Step(float unscaledDelta);
    /// Runs `frames` frames of the fixed step, as a headless run does.
    void StepFrames(int frames);
    /// Draws the world as it stands without running a step (a paused replay's frame).
    void Redraw();

    /// Called at phase 1 with the frame's input; backends feed Input here.
    void SetInputSource(std::function<void()> poll) { _pollInput = std::move(poll); }
    /// Called at phase 1 after the input source: a built-in pilot sends its pointer events here.
    void SetExtraInput(std::function<void()> feed) { _extraInput = std::move(feed); }
    /// Called at the start of phase 1, before the input source, and after phase 10: a
    /// replay counts the steps, feeds its events and keeps its state hashes here.
    void SetStepHooks(std::function<void()> begin, std::function<void()> end) {
        _stepBegin = std::move(begin);
        _stepEnd = std::move(end);
    }
    /// Runs `work` once, after the current step has ended whole (after every phase and the
    /// step hooks): work that steps the engine itself, such as a rewind, goes here.
    void RunAfterStep(std::function<void()> work) { _afterStep.push_back(std::move(work)); }
    /// Called at phase 7; the presentation layer draws here.
    void AddRenderHook(std::function<void()> hook) { _renderHooks.push_back(std::move(hook)); }

    /// Application focus loss / minimise (true) and return (false).
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    /// The end of the run: quit hooks run once, however the run ends.
    void Quit();
    bool hasQuit() const { return _quit; }

private:
    static inline Engine* s_current = nullptr;
    EngineConfig _config;
    // Declaration order is destruction order reversed: the world goes first, while
    // the scheduler, tweens and physics it talks to still exist.
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<RenderSystem> _render;  // outlives the world: canvases unregister on teardown
    std::unique_ptr<World> _world;
    std::unique_ptr<Screens> _screens;
    std::function<void()> _pollInput;
    std::function<void()> _extraInput;
    std::function<void()> _stepBegin, _stepEnd;
    std::vector<std::function<void()>> _afterStep;
    std::vector<std::function<void()>> _renderHooks;
    bool _paused = false;
    bool _renderingEnabled = true;
    bool _quit = false;
};

}  // namespace engine
