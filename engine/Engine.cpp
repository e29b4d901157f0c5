#include "engine/Engine.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderResources.h"
#include "engine/skeleton/SkeletonResources.h"
#include "engine/text/TextResources.h"

namespace engine {

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    s_current = this;
    Time::Reset();
    Input::Reset();
    Application::ResetQuit();
    Random::InitState(_config.seed);
    _resources = std::make_unique<Resources>(_config.resourceRoots);
    _routines = std::make_unique<RoutineScheduler>();
    _tweens = std::make_unique<TweenManager>();
    _physics = std::make_unique<PhysicsWorld>();
    _world = std::make_unique<World>();
    World::SetCurrent(_world.get());
    _world->SetRoutineScheduler(_routines.get());
    _screens = std::make_unique<Screens>(*_world);
    _render = std::make_unique<RenderSystem>(*_world);
    _renderingEnabled = !_config.simulationOnly;
    RegisterRenderLoaders(*_resources, *_render, !_config.simulationOnly);
    RegisterAudioLoaders(*_resources, !_config.simulationOnly);
    RegisterTextLoaders(*_resources);
    RegisterSkeletonLoaders(*_resources);
}

Engine::~Engine() {
    // Screens was built on a reference to the world, so it goes first.
    _screens.reset();
    _world.reset();
    _render.reset();
    if (World::Current() == nullptr && s_current == this) World::SetCurrent(nullptr);
    _physics.reset();
    _tweens.reset();
    _routines.reset();
    _resources.reset();
    if (s_current == this) s_current = nullptr;
}

void Engine::Step(float unscaledDelta) {
    s_current = this;
    World::SetCurrent(_world.get());
    // Time for this frame; the time scale read now holds for the whole frame.
    float dt = std::clamp(unscaledDelta, 0.0f, Time::maximumDeltaTime);
    if (Time::timeScale < 0.0f) Time::timeScale = 0.0f;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::unscaledTimeAsDouble += dt;
    Time::timeAsDouble += static_cast<double>(Time::deltaTime);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::levelTimeAsDouble += static_cast<double>(Time::deltaTime);
    Time::levelTime = static_cast<float>(Time::levelTimeAsDouble);

    // 1. input events
    Input::BeginFrame();
    if (_stepBegin) _stepBegin();
    if (_pollInput) _pollInput();
    if (_extraInput) _extraInput();
    // 2. physics contacts
    {
        World::WalkScope walk(*_world);
        _physics->Step();
    }
    // 3. Start, then Update
    _world->RunStart();
    _world->RunUpdate();
    {
        World::WalkScope walk(*_world);
        // 4. routines waiting for the next frame, for time or for a condition
        _routines->RunWaits();
        // 5. tweens
        _tweens->Update(Time::deltaTime, Time::unscaledDeltaTime);
    }
    // 6. LateUpdate
    _world->RunLateUpdate();
    // 7. render
    if (_renderingEnabled) _render->Render();
    for (auto& hook : _renderHooks) hook();
    // 8. end-of-frame routines
    {
        World::WalkScope walk(*_world);
        _routines->RunEndOfFrame();
    }
    // 9. deferred destruction
    _world->FlushDestroyed();
    // 10. screen-load completion
    _screens->CompleteLoads(Time::frameCount);
    if (_stepEnd) _stepEnd();
    // Taken first: the work may step the engine, and those steps must not run it again.
    if (!_afterStep.empty()) {
        std::vector<std::function<void()>> work = std::move(_afterStep);
        _afterStep.clear();
        for (std::function<void()>& w : work) w();
    }
}

void Engine::Redraw() {
    s_current = this;
    World::SetCurrent(_world.get());
    if (_renderingEnabled) _render->Render();
    for (auto& hook : _renderHooks) hook();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) Step(Time::fixedDeltaTime);
}

void Engine::SetPaused(bool paused) {
    if (paused == _paused) return;
    // A replay keeps the window's focus changes out of the match it shows.
    if (!Input::AdmitApplicationPause(paused)) return;
    _paused = paused;
    Audio::SetPaused(paused);
    _world->BroadcastApplicationPause(paused);
}

void Engine::Quit() {
    if (_quit) return;
    // Set before the broadcast, so a quit hook that calls Quit again returns at once.
    _quit = true;
    _world->BroadcastApplicationQuit();
}

}  // namespace engine
