#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

QV_COMPONENT(ParticleSystem, Renderer) {
    f.Add("duration", &ParticleSystem::duration)
        .Add("looping", &ParticleSystem::looping)
        .Add("playOnAwake", &ParticleSystem::playOnAwake)
        .Add("startDelay", &ParticleSystem::startDelay)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startRotation", &ParticleSystem::startRotation)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("gravityModifier", &ParticleSystem::gravityModifier)
        .Add("simulationSpace", &ParticleSystem::simulationSpace)
        .Add("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("damping", &ParticleSystem::damping)
        .Add("emission", &ParticleSystem::emission)
        .Add("shape", &ParticleSystem::shape)
        .Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Add("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Add("rotationOverLifetime", &ParticleSystem::rotationOverLifetime)
        .Add("sprite", &ParticleSystem::sprite)
        .Add("material", &ParticleSystem::material)
        .Add("renderMode", &ParticleSystem::renderMode)
        .Add("lengthScale", &ParticleSystem::lengthScale)
        .Add("velocityScale", &ParticleSystem::velocityScale)
        .Add("stopAction", &ParticleSystem::stopAction);
}

namespace {

constexpr float GRAVITY = 9.81f;
// Beyond this a template is surely wrong; the array is allocated up front.
constexpr int PARTICLE_LIMIT = 100000;
// Shortest looping cycle, so a zero duration cannot spin the emission loop.
constexpr double MIN_CYCLE = 0.01;
// Repeats of one burst within a cycle; more is surely an authoring slip.
constexpr int MAX_BURST_CYCLES = 1000;

// Positive angles turn counterclockwise: (0, 1) turned by 90 degrees becomes (-1, 0).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

template <class Fn>
void VisitChildSystems(const Transform* t, Fn& fn) {
    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        // Skipping an inactive or dying child also skips everything below it, so its systems are
        // neither controlled nor counted as alive.
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        for (const auto& c : go->components()) {
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(ps);
        }
        VisitChildSystems(child, fn);
    }
}

template <class Key>
bool KeysSorted(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

// Visits the systems on all active descendants, but not this one. Callers therefore pass
// withChildren = false to each visited system; passing true would walk the deeper levels
// repeatedly.
template <class Fn>
void ParticleSystem::ForEachChildSystem(Fn&& fn) const {
    VisitChildSystems(transform(), fn);
}

// -- Lifecycle ------------------------------------------------------------------

void ParticleSystem::Awake() {
    _random = Random::NextUInt() | 1u;  // xorshift needs a non-zero state
    EnsureCapacity();
    PrepareKeys();
}

void ParticleSystem::OnEnable() {
    // An object may have been moved while disabled; forgetting the old place stops the first step
    // from emitting along that jump.
    _hasLastEmitter = false;
    if (playOnAwake) Play(false);  // child systems play on their own enable
}

void ParticleSystem::OnDisable() {
    // A pooled effect must come back empty.
    _playing = _emitting = _paused = false;
    // Without this, re-enabling a system that does not play on awake could run the stop action
    // left over from its previous run.
    _stopActionArmed = false;
    _count = 0;
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

// -- Control --------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    // A paused run continues where it was, and a run still emitting is left alone. One that has
    // finished emitting but still has live particles starts a new cycle.
    bool resume = _paused && _playing;
    _paused = false;
    if (!resume && !(_playing && _emitting)) Restart();
    if (withChildren) ForEachChildSystem([](ParticleSystem* c) { c->Play(false); });
}

// Resets the clock and the emission state but not _count, so particles from an earlier run live on
// and take up capacity.
void ParticleSystem::Restart() {
    EnsureCapacity();
    PrepareKeys();
    _playing = true;
    _emitting = true;
    _time = 0.0;
    _emitCredit = 0.0;
    _delayLeft = std::max(0.0f, startDelay.IsConstant() ? startDelay.min : startDelay.Evaluate(NextRandom()));
    _stopActionArmed = true;
    _hasLastEmitter = false;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    // Particles already alive keep moving, since Simulate updates them whatever _playing says. The
    // stop action stays armed and runs once the last of them is gone.
    _playing = _emitting = _paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _count = 0;
    if (withChildren) ForEachChildSystem([behavior](ParticleSystem* c) { c->Stop(false, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    _paused = true;
    if (withChildren) ForEachChildSystem([](ParticleSystem* c) { c->Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    _count = 0;
    if (withChildren) ForEachChildSystem([](ParticleSystem* c) { c->Clear(false); });
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (_playing || _count > 0) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachChildSystem([&alive](ParticleSystem* c) { alive = alive || c->isAlive(false); });
    return alive;
}

// Works on a stopped system too: the flags stay as they are and Simulate still ages the new
// particles. Whatever exceeds the capacity is dropped.
void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    Vector3 at = transform()->position();
    for (int i = 0; i < count; ++i) Spawn(Vector2{at.x, at.y}, 0.0f);
}

// -- Simulation -----------------------------------------------------------------

void ParticleSystem::EnsureCapacity() {
    size_t cap = static_cast<size_t>(std::clamp(maxParticles, 0, PARTICLE_LIMIT));
    if ((maxParticles < 0 || maxParticles > PARTICLE_LIMIT) && maxParticles != _reportedMaxParticles) {
        _reportedMaxParticles = maxParticles;  // once per bad value, not every frame
        Log::Warning("ParticleSystem '" + gameObject()->name + "': maxParticles " + std::to_string(maxParticles) +
                     " is outside 0.." + std::to_string(PARTICLE_LIMIT) + "; using " + std::to_string(cap));
    }
    // Cheap when nothing changed, which lets Simulate call it each step and pick up a new
    // maxParticles at run time.
    if (_particles.size() == cap) return;
    _particles.resize(cap);  // keeps the oldest particles when shrinking
    _count = std::min(_count, static_cast<int>(cap));
}

// Puts the keys in time order, and skips the sort when they already are. Awake and Restart call
// this, not Simulate, so keys edited during a run are not reordered by the simulation step.
void ParticleSystem::PrepareKeys() {
    if (!KeysSorted(sizeOverLifetime.keys)) sizeOverLifetime.Sort();
    if (!KeysSorted(colorOverLifetime.colorKeys) || !KeysSorted(colorOverLifetime.alphaKeys)) colorOverLifetime.Sort();
}

float ParticleSystem::NextRandom() {
    uint32_t x = _random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _random = x;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24 - 1, so the result
    // covers 0 to 1 with both ends included.
    return static_cast<float>(x >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (_paused || deltaTime < 0.0f) return;
    EnsureCapacity();
    Vector3 here3 = transform()->position();
    Vector2 here{here3.x, here3.y};
    // The first step after enabling or restarting has a path of zero length, so it owes nothing
    // for distance.
    if (!_hasLastEmitter) {
        _lastEmitter = here;
        _hasLastEmitter = true;
    }
    // _stepFrom and _lastEmitter become the two ends of this step's path. Spawn reads both, so
    // they must be set before anything is emitted.
    _stepFrom = _lastEmitter;
    _lastEmitter = here;

    // Runs before emission because new particles are born with their share of the step already
    // applied; updating them here as well would age them twice.
    UpdateParticles(deltaTime);

    if (_emitting) {
        float step = deltaTime;
        // The delay uses up part of the step and emission gets the rest: with 0.01 s left and a
        // step of 0.016 s, 0.006 s is emitted.
        if (_delayLeft > 0.0f) {
            float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        if (_delayLeft <= 0.0f && step > 0.0f) {
            // Added once per step, outside EmitWindow, because a looping step can call that
            // several times and would count the same movement again.
            if (emission.enabled && emission.rateOverDistance > 0.0f)
                _emitCredit += static_cast<double>(emission.rateOverDistance) * Vector2::Distance(_stepFrom, here);
            double from = _time, to = _time + step;
            if (looping) {
                double cycle = std::max(static_cast<double>(duration), MIN_CYCLE);
                // Splits the step where the cycle wraps. With a duration of 1, a time of 0.9 and a
                // step of 0.3, the windows are 0.9 to 1 and 0 to 0.2, and _time ends at 0.2.
                while (to >= cycle) {
                    EmitWindow(from, cycle, step);
                    to -= cycle;
                    from = 0.0;
                }
                EmitWindow(from, to, step);
                _time = to;
            } else {
                double length = std::max(static_cast<double>(duration), 0.0);
                bool last = to >= length;
                // The last window includes its end, so a burst at the very end (or an
                // explosion of zero duration) still fires.
                EmitWindow(from, std::min(to, length), step, last);
                _time = std::min(to, length);
                // Emission is over, but _playing stays set until FinishIfDone sees that the last
                // particle has died.
                if (last) _emitting = false;
            }
            // What the rates owe, spread along the emitter's path over the step; the
            // small tolerance keeps 60 steps of 1/60 s at 10 per second at exactly 10.
            double owed = std::floor(_emitCredit + 1e-4);
            if (owed > 0.0) {
                // The tolerance can pay out slightly more than was saved up: a credit of 9.99995
                // yields 10, and the clamp leaves 0 rather than a small debt.
                _emitCredit = std::max(0.0, _emitCredit - owed);
                // Limited before the cast, since converting a double too large for int is
                // undefined.
                Spawn(static_cast<int>(std::min(owed, static_cast<double>(PARTICLE_LIMIT))), step, true);
            }
        }
    }
    FinishIfDone();
}

// Adds the rate's share for the window to the credit and fires its bursts at once. The window
// includes `from` but not `to`, so a burst on the border of two windows fires once; includeEnd
// closes the last window of a run that does not loop.
void ParticleSystem::EmitWindow(double from, double to, float step, bool includeEnd) {
    if (!emission.enabled || to < from || (to == from && !includeEnd)) return;
    _emitCredit += static_cast<double>(std::max(emission.rateOverTime, 0.0f)) * (to - from);
    for (const ParticleBurst& b : emission.bursts) {
        int cycles = std::clamp(b.cycles, 1, MAX_BURST_CYCLES);
        for (int c = 0; c < cycles; ++c) {
            // A burst at 0.2 with 3 cycles and an interval of 0.5 is due at 0.2, 0.7 and 1.2.
            // Times never decrease with c, so the loop can break at the first one past the window.
            // In a loop of duration 1, the one at 1.2 does not fire.
            double at = static_cast<double>(b.time) + static_cast<double>(std::max(b.interval, 0.0f)) * c;
            if (at > to || (at == to && !includeEnd)) break;
            if (at >= from) Spawn(std::max(b.count, 0), step, false);
        }
    }
}

void ParticleSystem::Spawn(int count, float step, bool spread) {
    Vector2 now = _lastEmitter;
    for (int k = 0; k < count && _count < static_cast<int>(_particles.size()); ++k) {
        // Bursts are born together at the emitter's current place, with no age.
        if (!spread) {
            Spawn(now, 0.0f);
            continue;
        }
        // Particle k of n is born at fraction (k + 1) / n of the step: where the
        // emitter was then, and already as old as the rest of the step.
        float f = static_cast<float>(k + 1) / static_cast<float>(count);
        // With 4 particles in a step of 0.016 s, the first starts a quarter of the way along,
        // 0.012 s old, and the last at the end with age 0.
        Spawn(_stepFrom + (now - _stepFrom) * f, (1.0f - f) * step);
    }
}

void ParticleSystem::Spawn(Vector2 emitterAt, float preAge) {
    // A full pool drops the newcomer; living particles are not replaced.
    if (_count >= static_cast<int>(_particles.size())) return;
    auto draw = [this](const ParticleRange& r) { return r.IsConstant() ? r.min : r.Evaluate(NextRandom()); };

    // The shape, in the emitter's space.
    Vector2 pos{0, 0}, dir{0, 1};
    // Without a shape, particles start at the emitter and head along its y axis. Box and Edge keep
    // that heading as well.
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Circle: {
                float a = shape.arc * NextRandom() * Mathf::Deg2Rad;
                // A thickness of 0 leaves just the rim and 1 fills the disc. With radius 2 and
                // thickness 0.5 the inner radius is 1, and a draw of 0.5 gives r = sqrt(2.5),
                // about 1.58.
                float outer = shape.radius, inner = shape.radius * (1.0f - Mathf::Clamp01(shape.radiusThickness));
                // Uniform over the ring's area, not its radius.
                float r = std::sqrt(Mathf::LerpUnclamped(inner * inner, outer * outer, NextRandom()));
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Cone: {
                // Where along the base decides the tilt, so the fan looks like it
                // comes from an apex behind the base.
                float u = NextRandom() * 2.0f - 1.0f;
                float tilt = u * shape.angle * Mathf::Deg2Rad;
                pos = {u * shape.radius, 0};
                dir = {std::sin(tilt), std::cos(tilt)};
                break;
            }
            case ParticleShapeType::Box:
                pos = {(NextRandom() - 0.5f) * shape.boxSize.x, (NextRandom() - 0.5f) * shape.boxSize.y};
                break;
            case ParticleShapeType::Edge:
                pos = {(NextRandom() * 2.0f - 1.0f) * shape.radius, 0};
                break;
        }
        if (shape.randomizeDirection > 0.0f) {
            float a = NextRandom() * 2.0f * Mathf::PI;
            Vector2 any{std::cos(a), std::sin(a)};
            Vector2 mixed = dir + (any - dir) * Mathf::Clamp01(shape.randomizeDirection);
            // A random direction nearly opposite to `dir` can cancel it; the original heading is
            // then kept, as a vector near zero has no direction to normalise.
            if (mixed.sqrMagnitude() > 1e-8f) dir = mixed.normalized();
        }
        if (shape.rotation != 0.0f) {
            pos = Rotate(pos, shape.rotation);
            dir = Rotate(dir, shape.rotation);
        }
        // Added after the rotation, so shape.rotation turns the shape about its own centre and
        // does not swing the offset round.
        pos += shape.position;
    }

    Particle p;
    // The floor keeps lifetime above zero, which Collect relies on when it divides the age by it.
    p.lifetime = std::max(draw(startLifetime), 1e-3f);
    // A particle whose whole life fits in the rest of the step would already be dead, so it takes
    // no slot.
    if (preAge >= p.lifetime) return;
    float speed = draw(startSpeed);
    p.size = draw(startSize);
    p.rotation = draw(startRotation);
    p.angularVelocity = draw(rotationOverLifetime);
    p.color = startColor.min == startColor.max ? startColor.min : startColor.Evaluate(NextRandom());
    // World particles take their start from emitterAt, which may lie anywhere along the step's
    // path, and keep no link to the emitter afterwards. The emitter's scale stretches the shape,
    // but normalising the heading keeps it out of the speed.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Affine& m = transform()->localToWorldMatrix();
        Vector3 offset = m.MultiplyVector(Vector3{pos.x, pos.y, 0});
        Vector3 heading = m.MultiplyVector(Vector3{dir.x, dir.y, 0});
        p.position = emitterAt + Vector2{offset.x, offset.y};
        p.velocity = Vector2{heading.x, heading.y}.normalized() * speed;
    } else {
        // Local particles are stored relative to the emitter, so emitterAt is not needed; Collect
        // applies the transform when drawing.
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.age = preAge;
    // Catches up in a straight line for the time already lived; gravity and damping start with the
    // next update.
    p.position += p.velocity * preAge;
    p.rotation += p.angularVelocity * preAge;
    _particles[static_cast<size_t>(_count++)] = p;
}

void ParticleSystem::UpdateParticles(float dt) {
    if (_count == 0) return;
    Vector2 gravity{0, -GRAVITY * gravityModifier};
    if (gravityModifier != 0.0f && simulationSpace == ParticleSimulationSpace::Local) {
        // Gravity pulls down the screen whatever the emitter's turn.
        Vector3 g = transform()->InverseTransformDirection(Vector3{gravity.x, gravity.y, 0});
        gravity = {g.x, g.y};
    }
    // Exponential decay makes the damping independent of the frame rate: two half steps multiply
    // to the same factor as one whole step. Damping 1 over 0.5 s keeps about 0.61 of the velocity.
    const float keep = damping > 0.0f ? std::exp(-damping * dt) : 1.0f;
    // Compacting in order keeps the oldest-first draw order, so alpha-blended smoke
    // never pops when a particle dies.
    int write = 0;
    for (int i = 0; i < _count; ++i) {
        Particle p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        // Removal at age equal to lifetime keeps the ratio in Collect below 1.
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        _particles[static_cast<size_t>(write++)] = p;
    }
    _count = write;
}

// Ends the run once emission has stopped and no particle is left, then carries out the stop action
// when the active child systems are done too. Restart arms that action, so a system that was never
// started does not disable or destroy its object.
void ParticleSystem::FinishIfDone() {
    if (_playing && !_emitting && _count == 0) _playing = false;
    if (!_stopActionArmed || _playing || isAlive(true)) return;
    // Disarmed before acting, so the action runs at most once per Restart.
    _stopActionArmed = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            if (World* w = gameObject()->world()) w->Destroy(gameObject());
            break;
    }
}

Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.position;
    Vector3 w = transform()->TransformPoint(Vector3{p.position.x, p.position.y, 0});
    return {w.x, w.y};
}

// -- Drawing --------------------------------------------------------------------

void ParticleSystem::Collect(DrawList& out, const WorldToScreen& view) {
    if (_count == 0 || !sprite || sprite->drawnAlpha <= 0.0f) return;
    const Sprite& look = sprite->Drawn();
    if (!look.texture || look.rect.width <= 0 || look.rect.height <= 0) return;
    const float lookAlpha = sprite->drawnAlpha;
    const Affine& m = transform()->localToWorldMatrix();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const float sizeScale = Vector2{m.cx.x, m.cx.y}.magnitude();
    const float turn = local ? std::atan2(m.cx.y, m.cx.x) * Mathf::Rad2Deg : 0.0f;
    const float aspect = static_cast<float>(look.rect.height) / static_cast<float>(look.rect.width);
    const bool sizeCurve = !sizeOverLifetime.keys.empty();
    const bool gradient = !colorOverLifetime.IsIdentity();
    const float ppu = view.pixelsPerUnit;
    const IntRect& vp = view.viewport;

    SpriteDraw d;
    d.texture = look.texture;
    d.src = look.rect;
    d.blend = material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha;
    d.greyscale = material == SpriteMaterial::Greyscale;
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const float t = p.age / p.lifetime;
        const float size = p.size * sizeScale * (sizeCurve ? sizeOverLifetime.Evaluate(t) : 1.0f);
        if (size <= 0.0f) continue;
        Color color = gradient ? p.color * colorOverLifetime.Evaluate(t) : p.color;
        color.a *= lookAlpha;
        if (color.a <= 0.0f) continue;
        Vector2 at = p.position;
        if (local) {
            Vector3 w = m.MultiplyPoint(Vector3{at.x, at.y, 0});
            at = {w.x, w.y};
        }
        float w, h, angle;
        if (renderMode == ParticleRenderMode::Stretch) {
            Vector2 v = p.velocity;
            if (local) {
                Vector3 wv = m.MultiplyVector(Vector3{v.x, v.y, 0});
                v = {wv.x, wv.y};
            }
            float speed = v.magnitude();
            float length = size * lengthScale + speed * velocityScale;
            w = length * ppu;
            h = size * ppu;
            angle = 0.0f;
            if (speed > 1e-5f) {
                Vector2 dir = v / speed;
                angle = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
                at -= dir * (length * 0.5f);  // the head leads at the particle's position
            }
        } else {
            w = size * ppu;
            h = w * aspect;
            angle = p.rotation + turn;
        }
        const float cx = view.ToX(at.x), cy = view.ToY(at.y);
        const float reach = 0.5f * (w + h);  // covers the half diagonal at any turn
        if (cx + reach < vp.x || cx - reach > vp.x + vp.width || cy + reach < vp.y || cy - reach > vp.y + vp.height)
            continue;
        d.x = cx - w * 0.5f;
        d.y = cy - h * 0.5f;
        d.w = w;
        d.h = h;
        d.angle = angle == 0.0f ? 0.0f : -angle;  // the backend turns clockwise
        d.color = color;
        out.AddSprite(d);
    }
}

}  // namespace engine
