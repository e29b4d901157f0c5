#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

using detail::NO_SLOT;
using detail::SequenceItem;
using detail::TweenSlot;
using detail::Value4;

namespace {

constexpr uint32_t CHUNK_SHIFT = 8;
constexpr uint32_t CHUNK_SIZE = 1u << CHUNK_SHIFT;

// Frame steps are floats and do not always sum to a duration exactly; a boundary
// this close counts as reached, so a 1 s tween at 60 fps ends on frame 60.
constexpr double TIME_EPSILON = 1e-6;

// Generations are unique in the process: a stale handle never matches a slot that
// was recycled, nor one of a manager created later.
uint32_t g_lastGeneration = 0;
uint32_t NextGeneration() {
    if (++g_lastGeneration == 0) g_lastGeneration = 1;
    return g_lastGeneration;
}

// Skips the sequences' own callbacks while alive (Complete, rewinds).
struct QuietScope {
    explicit QuietScope(int& counter) : _counter(counter) { ++_counter; }
    ~QuietScope() { --_counter; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    int& _counter;
};

// clang-format off
template <class T>
constexpr uint8_t ComponentsOf() {
    if constexpr (std::is_same_v<T, Vector2>) return 2;
    else if constexpr (std::is_same_v<T, Vector3>) return 3;
    else if constexpr (std::is_same_v<T, Color>) return 4;
    else return 1;
}

template <class T>
Value4 Pack(const T& value) {
    Value4 p;
    if constexpr (std::is_same_v<T, float>) p.v[0] = value;
    else if constexpr (std::is_same_v<T, int>) p.v[0] = static_cast<float>(value);
    else if constexpr (std::is_same_v<T, Vector2>) p = {{value.x, value.y, 0.0f, 0.0f}};
    else if constexpr (std::is_same_v<T, Vector3>) p = {{value.x, value.y, value.z, 0.0f}};
    else p = {{value.r, value.g, value.b, value.a}};
    return p;
}

Value4 Read(const TweenSlot& s) {
    switch (s.accessors.index()) {
        case 1: return Pack(std::get_if<1>(&s.accessors)->get());
        case 2: return Pack(std::get_if<2>(&s.accessors)->get());
        case 3: return Pack(std::get_if<3>(&s.accessors)->get());
        case 4: return Pack(std::get_if<4>(&s.accessors)->get());
        case 5: return Pack(std::get_if<5>(&s.accessors)->get());
        default: return {};
    }
}
// clang-format on

// Writes start + (end - start) * eased; `eased` is not clamped (Back and Elastic overshoot).
void Apply(const TweenSlot& s, float eased) {
    float v[4];
    if (eased == 1.0f) {
        std::copy(s.end.v, s.end.v + 4, v);  // exact at the ends, whatever the rounding below
    } else if (eased == 0.0f) {
        std::copy(s.start.v, s.start.v + 4, v);
    } else {
        for (int i = 0; i < 4; ++i) v[i] = s.start.v[i] + (s.end.v[i] - s.start.v[i]) * eased;
    }
    switch (s.accessors.index()) {
        case 1:
            std::get_if<1>(&s.accessors)->set(v[0]);
            break;
        case 2:
            std::get_if<2>(&s.accessors)->set(Mathf::RoundToInt(v[0]));
            break;
        case 3:
            std::get_if<3>(&s.accessors)->set(Vector2{v[0], v[1]});
            break;
        case 4:
            std::get_if<4>(&s.accessors)->set(Vector3{v[0], v[1], v[2]});
            break;
        case 5:
            std::get_if<5>(&s.accessors)->set(Color{v[0], v[1], v[2], v[3]});
            break;
        default:
            break;
    }
}

// Where a tween heads from `origin` when told `given`: relative adds, and angles in
// Fast mode take the shortest way round.
Value4 Resolve(const TweenSlot& s, const Value4& origin, const Value4& given) {
    Value4 out = given;
    for (int i = 0; i < s.components; ++i) {
        if (s.relative) out.v[i] = origin.v[i] + given.v[i];
        if (s.angles && s.rotateMode == RotateMode::Fast)
            out.v[i] = origin.v[i] + Mathf::DeltaAngle(origin.v[i], out.v[i]);
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pool.

TweenManager::TweenManager() { s_current = this; }

TweenManager::~TweenManager() {
    // Tweens die silently with their manager: their targets are already gone.
    if (s_current == this) s_current = nullptr;
}

TweenSlot& TweenManager::S(uint32_t index) const { return _chunks[index >> CHUNK_SHIFT][index & (CHUNK_SIZE - 1)]; }

TweenSlot* TweenManager::Find(const Tween& handle) const {
    if (handle._generation == 0 || handle._index >= _used) return nullptr;
    TweenSlot& s = S(handle._index);
    return s.generation == handle._generation ? &s : nullptr;
}

size_t TweenManager::capacity() const { return _chunks.size() * CHUNK_SIZE; }

void TweenManager::Grow() {
    _chunks.push_back(std::make_unique<TweenSlot[]>(CHUNK_SIZE));
    // Bookkeeping sized for the whole pool, so that creating and killing tweens
    // within the capacity never allocates.
    const size_t cap = capacity();
    _free.reserve(cap);
    _pendingFree.reserve(cap);
    _order.reserve(cap * 2);
}

void TweenManager::Reserve(size_t tweens) {
    while (capacity() < tweens) Grow();
}

uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        if (_used == capacity()) Grow();
        index = _used++;
    }
    TweenSlot& s = S(index);
    s.generation = NextGeneration();
    _order.push_back({index, s.generation});
    return index;
}

void TweenManager::FlushPending() {
    if (_pendingFree.empty()) return;
    // By index: a callback's destructor may kill more while we clear.
    for (size_t i = 0; i < _pendingFree.size(); ++i) {
        const uint32_t index = _pendingFree[i];
        S(index).Clear();
        _free.push_back(index);
    }
    _pendingFree.clear();
    std::erase_if(_order, [this](const Entry& e) { return S(e.index).generation != e.generation; });
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const Entry& e : _order) {
        const TweenSlot& s = S(e.index);
        if (s.generation == e.generation && s.parent == NO_SLOT) ++n;
    }
    return n;
}

template <class T>
Tween TweenManager::CreateValue(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                                float duration) {
    if (!get || !set) {
        Log::Error("Tweens::To: a tween needs both a getter and a setter; none was created");
        return {};
    }
    const uint32_t index = Allocate();
    TweenSlot& s = S(index);
    s.duration = std::max(0.0f, duration);
    s.components = ComponentsOf<T>();
    s.given = Pack(end);
    s.accessors = detail::Accessors<T>{std::move(set), std::move(get)};
    if (target) SetTargetOf(index, target);
    return Tween(index, s.generation);
}

Tween TweenManager::Create(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                           float duration) {
    return CreateValue<float>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenManager::Create(Object* target, std::function<int()> get, std::function<void(int)> set, int end,
                           float duration) {
    return CreateValue<int>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenManager::Create(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                           float duration) {
    return CreateValue<Vector2>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenManager::Create(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                           float duration) {
    return CreateValue<Vector3>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenManager::Create(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                           float duration) {
    return CreateValue<Color>(target, std::move(get), std::move(set), end, duration);
}

Sequence TweenManager::CreateSequence() {
    const uint32_t index = Allocate();
    TweenSlot& s = S(index);
    s.isSequence = true;
    s.ease = Ease::Linear;
    return Sequence(index, s.generation);
}

// ---------------------------------------------------------------------------
// Guards and targets.

TweenManager::Guard TweenManager::GuardOf(uint32_t index) const {
    const TweenSlot& s = S(index);
    return {index, s.generation, s.stamp};
}

bool TweenManager::Alive(const Guard& g) const {
    const TweenSlot& s = S(g.index);
    return s.generation == g.generation && s.stamp == g.stamp;
}

bool TweenManager::TargetsAlive(const TweenSlot& s) const {
    if (s.hasTarget && HandleTable::Lookup(s.target) == nullptr) return false;
    if (s.nestedTargets) {
        for (const SequenceItem& item : s.items) {
            if (item.child != NO_SLOT && !TargetsAlive(S(item.child))) return false;
        }
    }
    return true;
}

uint32_t TweenManager::RootOf(uint32_t index) const {
    while (S(index).parent != NO_SLOT) index = S(index).parent;
    return index;
}

// ---------------------------------------------------------------------------
// The frame.

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    s_current = this;
    FlushPending();
    // Walk a snapshot of the size: tweens created by callbacks start next frame.
    const size_t n = _order.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = _order[i];
        const TweenSlot& s = S(e.index);
        if (s.generation != e.generation || s.parent != NO_SLOT) continue;
        UpdateRoot(e.index, s.unscaled ? unscaledDeltaTime : deltaTime);
    }
    FlushPending();
}

void TweenManager::UpdateRoot(uint32_t index, double dt) {
    TweenSlot& s = S(index);
    if (!TargetsAlive(s)) {
        KillSlot(index);
        return;
    }
    if (!s.playing || s.complete || !(dt > 0.0)) return;
    const Guard g = GuardOf(index);
    if (s.delayElapsed < s.delay) {
        // The delay elapses first; what is left of the frame carries into the tween.
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay - TIME_EPSILON) return;
        dt = std::max(0.0, s.delayElapsed - s.delay);
        s.delayElapsed = s.delay;
    }
    if (!s.started && !StartSlot(index, g)) return;
    Advance(index, dt, g);
}

bool TweenManager::StartSlot(uint32_t index, const Guard& g) {
    TweenSlot& s = S(index);
    s.started = true;
    if (s.isSequence) {
        s.playhead = 0.0;
        s.inclusiveNext = true;  // callbacks at time 0 fire on the first sweep
    } else if (!s.fromApplied) {
        s.start = Read(s);
        s.end = Resolve(s, s.start, s.given);
        if (!Alive(g)) return false;  // the getter is game code
    }
    return Fire(index, &TweenSlot::onStart, g);
}

bool TweenManager::Advance(uint32_t index, double dt, const Guard& g) {
    TweenSlot& s = S(index);
    const double d = s.duration;
    const bool finite = s.loops >= 0;
    int loop = s.completed;
    double pos = s.position;
    bool end = false;
    if (std::isinf(dt)) {
        if (!finite) return true;  // infinite loops have no end to jump to
        end = true;
    } else if (d <= 0.0) {
        // Zero-length loops: all at once when finite, one per update when infinite.
        if (finite)
            end = true;
        else
            ++loop;
    } else {
        pos += dt;
        if (pos >= d - TIME_EPSILON) {
            const double crossed = std::floor((pos + TIME_EPSILON) / d);
            if (finite && loop + crossed >= s.loops) {
                end = true;
            } else {
                loop += static_cast<int>(crossed);
                pos = std::max(0.0, pos - crossed * d);
            }
        }
    }
    if (end) {
        loop = s.loops;
        pos = d;
    }
    if (!MoveTo(index, loop, pos, end, g)) return false;
    if (end && s.autoKill && s.parent == NO_SLOT) KillSlot(index);
    return true;
}

bool TweenManager::MoveTo(uint32_t index, int loop, double pos, bool end, const Guard& g) {
    TweenSlot& s = S(index);
    const double d = s.duration;
    const bool restartSequence = s.isSequence && s.loopType == LoopType::Restart;
    int at = s.completed;
    double atPos = s.position;
    if (s.complete) {
        at = s.loops - 1;
        atPos = d;
    }
    if (end || loop > at || (loop == at && pos >= atPos)) {
        // Forward: cross the end of every loop before the target one.
        while (at < loop && !(s.loops >= 0 && at + 1 >= s.loops)) {
            if (!Render(index, at, d, g)) return false;
            ++at;
            s.completed = at;
            s.position = 0.0;
            if (!Fire(index, &TweenSlot::onStepComplete, g)) return false;
            if (restartSequence && !SnapToStart(index, g)) return false;
        }
        if (end) {
            if (!Render(index, s.loops - 1, d, g)) return false;
            s.completed = s.loops;
            s.position = d;
            s.complete = true;
        } else {
            if (!Render(index, loop, pos, g)) return false;
            s.completed = loop;
            s.position = pos;
        }
        if (!Fire(index, &TweenSlot::onUpdate, g)) return false;
        if (end) {
            if (!Fire(index, &TweenSlot::onStepComplete, g)) return false;
            if (!Fire(index, &TweenSlot::onComplete, g)) return false;
        }
        return true;
    }
    // Backward (a nested tween under a yoyo or non-monotonic sequence): no step callbacks.
    s.complete = false;
    while (at > loop) {
        if (!Render(index, at, 0.0, g)) return false;
        --at;
        s.completed = at;
        s.position = d;
        if (restartSequence && !SnapToEnd(index, g)) return false;
    }
    if (!Render(index, loop, pos, g)) return false;
    s.completed = loop;
    s.position = pos;
    return Fire(index, &TweenSlot::onUpdate, g);
}

bool TweenManager::Render(uint32_t index, int loop, double pos, const Guard& g) {
    TweenSlot& s = S(index);
    const double d = s.duration;
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1) != 0;
    if (!s.isSequence) {
        // A yoyo's way back retraces the way there, ease included.
        float t = d > 0.0 ? static_cast<float>(pos / d) : 1.0f;
        if (backwards) t = 1.0f - t;
        Apply(s, Evaluate(s.ease, t));
        return Alive(g);  // a setter is game code too
    }
    double to;
    if (s.ease == Ease::Linear) {
        to = backwards ? d - pos : pos;
    } else {
        float t = d > 0.0 ? static_cast<float>(pos / d) : 1.0f;
        if (backwards) t = 1.0f - t;
        // An eased sequence moves its playhead along the curve, within the timeline.
        to = std::clamp(static_cast<double>(Evaluate(s.ease, t)), 0.0, 1.0) * d;
    }
    to = std::clamp(to, 0.0, d);
    const bool inclusive = s.inclusiveNext;
    s.inclusiveNext = false;
    return Sweep(index, s.playhead, to, inclusive, g);
}

// Moves a sequence's playhead from `from` to `to`, stopping at every position where
// a nested tween begins or ends or a callback sits, so that everything happens in
// time order however far one frame goes: a tween that starts where another ends
// reads the value the other left, and a callback sees the tweens before it done.
// At one position, items run in the order they were added (reversed going back).
bool TweenManager::Sweep(uint32_t sequence, double from, double to, bool inclusive, const Guard& g) {
    TweenSlot& q = S(sequence);
    const std::vector<SequenceItem>& items = q.items;
    const size_t n = items.size();
    double cur = from;
    if (to > from || (to == from && inclusive)) {
        for (;;) {
            double next = to;
            for (const SequenceItem& it : items) {
                if (it.child == NO_SLOT) {
                    if ((it.time > cur || (inclusive && it.time == cur)) && it.time < next) next = it.time;
                } else {
                    const double finish = it.time + it.span;
                    if (it.time > cur && it.time < next) next = it.time;
                    if (finish > cur && finish < next) next = finish;
                }
            }
            q.playhead = next;
            for (size_t i = 0; i < n; ++i) {
                const SequenceItem& it = items[i];
                if (it.time > next) continue;
                if (it.child == NO_SLOT) {
                    if (it.time == next && (next > cur || inclusive) && _quiet == 0) {
                        it.callback();
                        if (!Alive(g)) return false;
                    }
                } else if (!Seek(it, std::min(next - it.time, it.span), g)) {
                    return false;
                }
            }
            if (next >= to) return true;
            cur = next;
            inclusive = false;
        }
    }
    if (to < from) {
        for (;;) {
            double next = to;
            for (const SequenceItem& it : items) {
                if (it.child == NO_SLOT) {
                    if ((it.time < cur || (inclusive && it.time == cur)) && it.time > next) next = it.time;
                } else {
                    const double finish = it.time + it.span;
                    if (finish < cur && finish > next) next = finish;
                    if (it.time < cur && it.time > next) next = it.time;
                }
            }
            q.playhead = next;
            for (size_t i = n; i-- > 0;) {
                const SequenceItem& it = items[i];
                if (it.child == NO_SLOT) {
                    if (it.time == next && (next < cur || inclusive) && _quiet == 0) {
                        it.callback();
                        if (!Alive(g)) return false;
                    }
                } else if (S(it.child).started && !Seek(it, std::clamp(next - it.time, 0.0, it.span), g)) {
                    return false;
                }
            }
            if (next <= to) return true;
            cur = next;
            inclusive = false;
        }
    }
    return true;
}

// Puts a nested tween at `local` seconds of its own span (all its loops).
bool TweenManager::Seek(const SequenceItem& item, double local, const Guard& g) {
    TweenSlot& c = S(item.child);
    const bool wasStarted = c.started;
    if (!wasStarted && !StartSlot(item.child, g)) return false;
    const double d = c.duration;
    bool end = local >= item.span || d <= 0.0;
    int loop = 0;
    double pos = 0.0;
    if (!end) {
        loop = static_cast<int>(std::floor(local / d));
        pos = std::clamp(local - loop * d, 0.0, d);
        end = loop >= c.loops;
    }
    if (end) {
        if (c.complete) return true;
        loop = c.loops;
        pos = d;
    } else if (wasStarted && !c.complete && loop == c.completed && pos == c.position) {
        return true;  // already there; a tween just reached still renders (a nested sequence fires its time 0)
    }
    return MoveTo(item.child, loop, pos, end, g);
}

// Rewinds a sequence's started tweens to their start values, last first, so that
// the earliest tween of a property has the last word.
bool TweenManager::SnapToStart(uint32_t sequence, const Guard& g) {
    QuietScope quiet(_quiet);
    TweenSlot& q = S(sequence);
    for (size_t i = q.items.size(); i-- > 0;) {
        const SequenceItem& it = q.items[i];
        if (it.child != NO_SLOT && S(it.child).started && !Seek(it, 0.0, g)) return false;
    }
    q.playhead = 0.0;
    q.inclusiveNext = true;
    return true;
}

// Fast-forwards every nested tween to its end, first first.
bool TweenManager::SnapToEnd(uint32_t sequence, const Guard& g) {
    QuietScope quiet(_quiet);
    TweenSlot& q = S(sequence);
    for (const SequenceItem& it : q.items) {
        if (it.child != NO_SLOT && !Seek(it, it.span, g)) return false;
    }
    q.playhead = q.duration;
    q.inclusiveNext = true;
    return true;
}

bool TweenManager::Fire(uint32_t index, std::function<void()> TweenSlot::*callback, const Guard& g) {
    TweenSlot& s = S(index);
    std::function<void()>& slotFn = s.*callback;
    if (!slotFn) return true;  // nothing ran since the last check
    // Called from a local, so that the callback may replace itself while it runs.
    std::function<void()> fn;
    fn.swap(slotFn);
    fn();
    if (!slotFn) slotFn.swap(fn);
    return Alive(g);
}

void TweenManager::ApplyFrom(TweenSlot& s) {
    // Applied again when SetRelative follows From: the arrival value stays the one read first.
    const Value4 arrival = s.fromApplied ? s.end : Read(s);
    s.end = arrival;
    s.start = Resolve(s, arrival, s.given);
    s.fromApplied = true;
    Apply(s, 0.0f);
}

void TweenManager::SetTargetOf(uint32_t index, Object* target) {
    TweenSlot& s = S(index);
    s.hasTarget = target != nullptr;
    s.target = target ? target->id() : ObjectId{};
    const auto* component = dynamic_cast<const Component*>(target);
    s.targetOwner = component && component->gameObject() ? component->gameObject()->id() : ObjectId{};
    // The sequences above must now check this target every update.
    if (s.hasTarget) {
        for (uint32_t p = s.parent; p != NO_SLOT; p = S(p).parent) S(p).nestedTargets = true;
    }
}

// ---------------------------------------------------------------------------
// Kill, Complete, Restart.

void TweenManager::KillSlot(uint32_t index) {
    TweenSlot& s = S(index);
    if (s.generation == 0) return;
    s.generation = 0;
    ++s.stamp;
    _pendingFree.push_back(index);
    for (const SequenceItem& it : s.items) {
        if (it.child != NO_SLOT) KillSlot(it.child);
    }
    if (s.onKill) {
        std::function<void()> fn;
        fn.swap(s.onKill);
        fn();
    }
}

void TweenManager::KillRoot(uint32_t index, bool complete) {
    const uint32_t generation = S(index).generation;
    if (generation == 0) return;
    if (complete) CompleteSlot(index);
    // Completing may have killed it already (auto-kill, or a callback).
    if (S(index).generation == generation) KillSlot(index);
}

void TweenManager::CompleteSlot(uint32_t index) {
    TweenSlot& s = S(index);
    if (s.generation == 0 || s.parent != NO_SLOT || s.loops < 0 || s.complete) return;
    if (!TargetsAlive(s)) {
        KillSlot(index);
        return;
    }
    ++s.stamp;
    const Guard g = GuardOf(index);
    s.delayElapsed = s.delay;
    if (!s.started && !StartSlot(index, g)) return;
    QuietScope quiet(_quiet);
    Advance(index, std::numeric_limits<double>::infinity(), g);
}

void TweenManager::RestartSlot(uint32_t index) {
    TweenSlot& s = S(index);
    if (s.generation == 0 || s.parent != NO_SLOT) return;
    if (!TargetsAlive(s)) {
        KillSlot(index);
        return;
    }
    ++s.stamp;
    const Guard g = GuardOf(index);
    if (s.started) {
        if (s.isSequence) {
            if (!SnapToStart(index, g)) return;
        } else {
            Apply(s, 0.0f);
        }
    }
    s.completed = 0;
    s.position = 0.0;
    s.complete = false;
    s.delayElapsed = 0.0;
    s.playing = true;
}

// ---------------------------------------------------------------------------
// By target.

namespace {
bool Matches(const TweenSlot& s, ObjectId id) { return s.hasTarget && (s.target == id || s.targetOwner == id); }
}  // namespace

int TweenManager::Kill(Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->id();
    int killed = 0;
    const size_t n = _order.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = _order[i];
        const TweenSlot& s = S(e.index);
        if (s.generation != e.generation || !Matches(s, id)) continue;
        KillRoot(RootOf(e.index), complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t n = _order.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = _order[i];
        const TweenSlot& s = S(e.index);
        if (s.generation != e.generation || s.parent != NO_SLOT) continue;
        KillRoot(e.index, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(Object* target, bool alsoCheckIfPlaying) const {
    if (!target) return false;
    const ObjectId id = target->id();
    for (const Entry& e : _order) {
        const TweenSlot& s = S(e.index);
        if (s.generation != e.generation || !Matches(s, id)) continue;
        if (!alsoCheckIfPlaying) return true;
        const TweenSlot& root = S(RootOf(e.index));
        if (root.playing && !root.complete) return true;
    }
    return false;
}

}  // namespace engine
