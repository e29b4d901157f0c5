// A small particle system for explosions, hit sparks, sparkles and exhaust. An
// effect is described entirely by authored fields, so an effect template is a tree
// of objects with particle systems on them: a bright additive core, sparks, smoke.
//
// What must stay true:
// - Particles live in one array per system, sized to maxParticles when the system
//   wakes (or when maxParticles changes); emission never allocates in a steady frame
//   and simply stops at the cap.
// - The simulation runs in LateUpdate, after everything that moves the emitter, with
//   the scaled frame time (or the unscaled one for effects over a paused match).
// - Each system draws its random numbers from its own generator, seeded once from
//   the game's Random when it wakes: a run stays repeatable with the same seed, and
//   how many particles an effect has never shifts the gameplay's random sequence.
// - Particles are drawn as sprites, oldest first; a particle whose rotation is 0 is
//   an unrotated draw, the fast path of the software renderer.
// - Play, Stop, Pause, Clear and isAlive act on the child systems too unless asked
//   not to; the stop action waits until the child systems are finished as well, so
//   an effect made of several systems is never cut short.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleValues.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

/// Where particles live once emitted.
enum class ParticleSimulationSpace {
    Local,  // in the emitter's space: they move, turn and scale with it
    World,  // in the world: a moving emitter leaves them behind
};

/// The area particles are emitted from, in the emitter's space (up is +y).
enum class ParticleShapeType {
    Circle,  // within a disc (or ring, or arc of one), flying outwards
    Cone,    // from a base line of half-width `radius`, fanning up to ±angle
    Box,     // within a rectangle of boxSize, flying up
    Edge,    // along a segment of half-length `radius` on x, flying up
};

/// What the system does to its object once it has finished.
enum class ParticleStopAction { None, Disable, Destroy };

/// What Stop does to particles already in flight.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// How a particle's sprite is placed.
enum class ParticleRenderMode {
    Billboard,  // upright (turned by the particle's rotation), size × size
    Stretch,    // along the particle's velocity: a streak, longer the faster it flies
};

template <>
struct detail::EnumNames<ParticleSimulationSpace> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"Local", 0}, {"World", 1}}; }
};
template <>
struct detail::EnumNames<ParticleShapeType> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"Circle", 0}, {"Cone", 1}, {"Box", 2}, {"Edge", 3}};
    }
};
template <>
struct detail::EnumNames<ParticleStopAction> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"None", 0}, {"Disable", 1}, {"Destroy", 2}}; }
};
template <>
struct detail::EnumNames<ParticleRenderMode> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"Billboard", 0}, {"Stretch", 1}}; }
};

/// A number of particles emitted at once, at `time` seconds into each cycle of the
/// system, repeated `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    static void Describe(Fields<ParticleBurst>& f) {
        f.Add("time", &ParticleBurst::time)
            .Add("count", &ParticleBurst::count)
            .Add("cycles", &ParticleBurst::cycles)
            .Add("interval", &ParticleBurst::interval);
    }
};

/// When particles are born: a steady rate, a rate per unit the emitter travels, bursts.
struct ParticleEmission {
    bool enabled = true;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    /// Particles per world unit the emitter moves while emitting (exhaust, sparks behind a shot).
    float rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
    static void Describe(Fields<ParticleEmission>& f) {
        f.Add("enabled", &ParticleEmission::enabled)
            .Add("rateOverTime", &ParticleEmission::rateOverTime)
            .Add("rateOverDistance", &ParticleEmission::rateOverDistance)
            .Add("bursts", &ParticleEmission::bursts);
    }
};

/// Where particles are born and which way they fly.
struct ParticleShape {
    /// Off: every particle starts at the emitter, flying up.
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Circle;
    /// Disc radius, cone base half-width or edge half-length, in world units.
    float radius = 0.1f;
    /// Fraction of the radius that emits, from the rim inwards: 1 the whole disc, 0 the rim only.
    float radiusThickness = 1.0f;
    /// Cone half-angle in degrees.
    float angle = 25.0f;
    /// Part of the circle that emits, in degrees counter-clockwise from +x.
    float arc = 360.0f;
    /// Size of the box shape in world units.
    Vector2 boxSize{1, 1};
    /// Offset and turn (degrees) of the shape within the emitter.
    Vector2 position{0, 0};
    float rotation = 0.0f;
    /// 0 keeps the shape's direction, 1 flies in a uniformly random direction.
    float randomizeDirection = 0.0f;
    static void Describe(Fields<ParticleShape>& f) {
        f.Add("enabled", &ParticleShape::enabled)
            .Add("shapeType", &ParticleShape::shapeType)
            .Add("radius", &ParticleShape::radius)
            .Add("radiusThickness", &ParticleShape::radiusThickness)
            .Add("angle", &ParticleShape::angle)
            .Add("arc", &ParticleShape::arc)
            .Add("boxSize", &ParticleShape::boxSize)
            .Add("position", &ParticleShape::position)
            .Add("rotation", &ParticleShape::rotation)
            .Add("randomizeDirection", &ParticleShape::randomizeDirection);
    }
};

/// One particle in flight (52 bytes; the system's array holds maxParticles of them).
struct Particle {
    /// In the emitter's space or the world's (simulationSpace).
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    Color color = Color::white;
};

class ParticleSystem : public Renderer {
public:
    // -- Main ------------------------------------------------------------------
    /// Seconds of one cycle of emission.
    float duration = 1.0f;
    /// Starts a new cycle when one ends, until stopped.
    bool looping = true;
    /// Plays each time the object becomes active (so a pooled effect replays on reuse).
    bool playOnAwake = true;
    /// Seconds between Play and the first emission.
    ParticleRange startDelay{0.0f};
    /// Seconds each particle lives.
    ParticleRange startLifetime{1.0f};
    /// World units per second at birth, along the shape's direction.
    ParticleRange startSpeed{2.0f};
    /// Width of the particle at birth, in world units.
    ParticleRange startSize{0.2f};
    /// Degrees at birth, counter-clockwise.
    ParticleRange startRotation{0.0f};
    ParticleColorRange startColor{Color::white};
    /// Multiple of the world's gravity (GRAVITY units per second², downwards; ParticleSystem.cpp).
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    /// Runs on real time, for effects shown while the match is paused.
    bool useUnscaledTime = false;
    /// Most particles alive at once; emission beyond it is dropped.
    int maxParticles = 1000;
    /// Fraction of velocity lost per second, exponentially (0 none; 3 stops a spark in about a second).
    float damping = 0.0f;

    // -- Modules ---------------------------------------------------------------
    ParticleEmission emission;
    ParticleShape shape;
    /// Multiplies startSize over the particle's life.
    ParticleCurve sizeOverLifetime;
    /// Multiplies startColor over the particle's life.
    ParticleGradient colorOverLifetime;
    /// Degrees per second, drawn per particle.
    ParticleRange rotationOverLifetime{0.0f};

    // -- Drawing ---------------------------------------------------------------
    /// The picture of every particle (null: nothing is drawn).
    const Sprite* sprite = nullptr;
    /// Additive by default: overlapping particles brighten into a glowing core.
    SpriteMaterial material = SpriteMaterial::Additive;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Stretch mode: length = size × lengthScale + speed × velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    ParticleStopAction stopAction = ParticleStopAction::None;

    /// Starts (or restarts a finished cycle); resumes when paused; no-op while emitting.
    void Play(bool withChildren = true);
    /// Stops emitting; particles in flight finish their lives unless cleared.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Freezes emission and particles until Play.
    void Pause(bool withChildren = true);
    /// Removes every particle in flight.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whether or not the system is playing.
    void Emit(int count);
    /// Advances the system by `deltaTime` seconds (LateUpdate calls it with the frame's time).
    void Simulate(float deltaTime);

    /// From Play until stopped, or until a finished cycle's particles are all gone.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isEmitting() const { return _emitting && !_paused; }
    /// Playing or with particles in flight (with children: any of them is).
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return _count; }
    /// Seconds into the current cycle.
    float time() const { return static_cast<float>(_time); }
    /// The particles in flight, oldest first.
    std::span<const Particle> particles() const { return {_particles.data(), static_cast<size_t>(_count)}; }
    /// World position of a particle of this system.
    Vector2 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Collect(DrawList& out, const WorldToScreen& view) override;

private:
    template <class Fn>
    void ForEachChildSystem(Fn&& fn) const;
    void EnsureCapacity();
    void PrepareKeys();
    void Restart();
    void EmitWindow(double from, double to, float step, bool includeEnd = false);
    void Spawn(int count, float step, bool spread);
    void Spawn(Vector2 emitterAt, float preAge);
    void UpdateParticles(float dt);
    void FinishIfDone();
    float NextRandom();

    std::vector<Particle> _particles;
    int _count = 0;
    double _time = 0.0;        // seconds into the current cycle
    double _emitCredit = 0.0;  // fractional particles owed by the rates
    float _delayLeft = 0.0f;
    Vector2 _lastEmitter;  // emitter position at the previous step, for spreading along its path
    Vector2 _stepFrom;     // emitter position at the start of the current step
    uint32_t _random = 1;
    int _reportedMaxParticles = 0;  // the last out-of-range maxParticles warned about
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    bool _stopActionArmed = false;
    bool _hasLastEmitter = false;
};

}  // namespace engine
