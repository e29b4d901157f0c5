#include "game/match/autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/app/BaseController.h"
#include "game/app/GameLayers.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/MatchQueries.h"
#include "game/match/MyShaker.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

using engine::Rect;
using engine::Vector2;

// How the ship follows its destination (PlayerMoving: half the remaining way a frame).
constexpr float FOLLOW = 0.5f;
// The frames at which a move is checked against the threats, and how much each counts:
// the near future is known better and leaves less room to correct.
constexpr int CHECK_FRAMES[] = {1, 2, 3, 4, 6, 8, 11, 14, 18, Autopilot::LOOK_AHEAD_FRAMES};
constexpr float CHECK_WEIGHTS[] = {8, 8, 7, 6, 5, 4, 3, 2, 1.5f, 1};
static_assert(std::size(CHECK_FRAMES) == Autopilot::CHECKS && std::size(CHECK_WEIGHTS) == Autopilot::CHECKS);
// A projectile that jumps further than this between two frames was reused from the pool.
constexpr float MAX_STEP = 1.2f;
// Threats further than this from the ship cannot reach it within the look-ahead.
constexpr float SIGHT = 7.0f;
// Candidate moves: a ring pattern around the ship, plus the aims below.
constexpr float STEPS[] = {0.25f, 0.5f, 0.9f, 1.4f, 2.0f, 2.8f};
constexpr int DIRECTIONS = 16;

// Crowding pushes within this distance of a threat's expected box.
constexpr float CROWD_RADIUS = 1.1f;
// Room beyond CROWD_RADIUS within which a threat is still weighed for crowding, far more
// than rounding could ever move a distance: leaving one out never changes a sum.
constexpr float CROWD_SLACK = 0.05f;

// The check weights in halves.
struct Halves {
    int of[Autopilot::CHECKS];
    constexpr Halves() : of{} {
        for (size_t k = 0; k < std::size(CHECK_WEIGHTS); ++k) of[k] = static_cast<int>(CHECK_WEIGHTS[k] * 2.0f);
    }
};
constexpr Halves HALVES;
// A weight that is not a whole half would be lost in the count.
constexpr bool WholeHalves() {
    for (size_t k = 0; k < std::size(CHECK_WEIGHTS); ++k)
        if (static_cast<float>(HALVES.of[k]) != CHECK_WEIGHTS[k] * 2.0f) return false;
    return true;
}
static_assert(WholeHalves());

// The share of the way to a destination still to go after each checked frame.
struct Shares {
    float left[Autopilot::CHECKS];
    constexpr Shares() : left{} {
        float share = 1.0f;
        int last = 0;
        for (size_t k = 0; k < std::size(CHECK_FRAMES); ++k) {
            for (; last < CHECK_FRAMES[k]; ++last) share *= 1.0f - FOLLOW;
            left[k] = share;
        }
    }
};
constexpr Shares LEFT;

constexpr float W_DANGER = 1000.0f;
constexpr float W_CROWD = 6.0f;
constexpr float W_ALIGN = 2.0f;
constexpr float W_HOME = 0.6f;
constexpr float W_ITEM = 3.0f;
constexpr float W_MOVE = 0.15f;
constexpr float W_EDGE = 1.5f;
constexpr float W_UNDER = 3.0f;

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
Rect Shift(Rect r, Vector2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }
Rect Around(Vector2 c, Vector2 half) { return {c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y}; }
Autopilot::Box EdgesOf(const Rect& r) { return {r.x, r.y, r.xMax(), r.yMax()}; }
// Rect::Overlaps, `a` being the rectangle asked and `b` the other.
bool Overlap(const Autopilot::Box& a, const Autopilot::Box& b) {
    return b.xMax > a.xMin && b.xMin < a.xMax && b.yMax > a.yMin && b.yMin < a.yMax;
}
bool Before(engine::ObjectId a, engine::ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

game::MainFighter* LiveShip() {
    const game::Player* player = MatchQueries::Player();
    game::MainFighter* ship = player ? player->MainFighter.get() : nullptr;
    return ship && !ship->IsDead && ship->gameObject()->activeInHierarchy() ? ship : nullptr;
}

}  // namespace

Autopilot::Autopilot() {
    _threats.reserve(2048);
    _previous.reserve(2048);
    _scratch.reserve(2048);
    _candidates.reserve(DIRECTIONS * std::size(STEPS) + 16);
    _near.reserve(2048);
}

void Autopilot::Reset() {
    if (_down) engine::Input::PointerUp(0, _finger);
    _down = _lifting = false;
    _pressFrames = 0;
    _threats.clear();
    _previous.clear();
    _target = {};
}

void Autopilot::Feed() {
    game::PlayController* play = MatchQueries::Play();
    game::MainFighter* ship = LiveShip();
    const engine::Camera* camera = engine::Camera::main();
    if (!play || !ship || !camera) {
        _threats.clear();
        _previous.clear();
        return;
    }
    const engine::Vector3 p3 = ship->transform()->position();
    const Vector2 ship2{p3.x, p3.y};
    SeeThreats(ship2);
    if (!MatchQueries::IsPlaying(play)) return;

    // A finger that the match does not count (it went down before the match started, or
    // the match resumed in slow motion after a hint) is lifted and put down again.
    if (_lifting) {
        _lifting = false;
        return;
    }
    const bool counted = play->IsTouching && engine::Time::timeScale > 0.99f;
    if (_down && !counted && _pressFrames > 1) {
        engine::Input::PointerUp(0, _finger);
        _down = false;
        _lifting = true;
        return;
    }
    if (!_down) {
        Press(ship2);
        return;
    }
    ++_pressFrames;
    if (_holdStill) return;
    if (_pressFrames == 1) {
        // The steering now knows where the finger landed; from here on the finger goes
        // wherever makes the steering head for the chosen point.
        _steering = ship->PlayerMoving;
    }

    Vector2 hull{0.2f, 0.4f};
    if (const engine::Collider2D* own = ship->GetComponent<engine::Collider2D>()) {
        const Rect b = own->bounds();
        hull = {b.width * 0.5f, b.height * 0.5f};
    }
    _destination = Choose(ship2, hull);
    Steer(_destination);
}

void Autopilot::Press(Vector2 ship) {
    const engine::Camera* camera = engine::Camera::main();
    // Put the finger on the ship itself, or a little below it when an interface element
    // is there; never on the interface.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const engine::Vector3 world{ship.x, ship.y - 0.5f * static_cast<float>(attempt), 0.0f};
        const engine::Vector3 s = MyShaker::WorldToScreenAtRest(*camera, world);
        const Vector2 screen{s.x, s.y};
        engine::Input::PointerMove(0, screen);
        if (engine::Input::IsPointerOverUI()) continue;
        _finger = screen;
        engine::Input::PointerDown(0, _finger);
        _down = true;
        _pressFrames = 0;
        _offset = {ship.x - world.x, ship.y - world.y};
        _steering = {};
        return;
    }
}

void Autopilot::Steer(Vector2 destination) {
    const engine::Camera* camera = engine::Camera::main();
    const game::PlayerMoving* steering = _steering.get();
    const engine::Vector3 world = steering
                                      ? steering->FingerFor({destination.x, destination.y, 0.0f})
                                      : engine::Vector3{destination.x - _offset.x, destination.y - _offset.y, 0.0f};
    const engine::Vector3 s = MyShaker::WorldToScreenAtRest(*camera, world);
    const Rect screen = camera->pixelRect();
    // A finger stays on the glass.
    _finger = {std::clamp(s.x, screen.x, screen.xMax() - 1.0f), std::clamp(s.y, screen.y, screen.yMax() - 1.0f)};
    engine::Input::PointerMove(0, _finger);
}

void Autopilot::SeeThreats(Vector2 ship) {
    std::swap(_threats, _previous);
    _threats.clear();
    AddThreats(ship);
    std::sort(_threats.begin(), _threats.end(), [](const Threat& a, const Threat& b) { return Before(a.id, b.id); });
    // Motion per frame from last frame's box of the same collider.
    for (Threat& t : _threats) {
        auto it = std::lower_bound(_previous.begin(), _previous.end(), t.id,
                                   [](const Threat& p, engine::ObjectId id) { return Before(p.id, id); });
        if (it == _previous.end() || !(it->id == t.id)) continue;
        const Vector2 step = t.box.center() - it->box.center();
        if (std::fabs(step.x) + std::fabs(step.y) < MAX_STEP) t.velocity = step;
    }
}

void Autopilot::AddThreats(Vector2 ship) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return;
    // One query for the three layers (the list is put in id order after), each with the
    // clearance the pilot keeps from what is on it.
    world->OverlapCircleAll(
        ship, SIGHT, (1 << GameLayers::ENEMY_BULLET) | (1 << GameLayers::HAZARD) | (1 << GameLayers::ENEMY), _scratch);
    for (engine::Collider2D* c : _scratch) {
        const int layer = c->gameObject()->layer;
        Threat t;
        t.id = c->id();
        t.box = c->bounds();
        t.margin = layer == GameLayers::ENEMY_BULLET ? 0.12f : layer == GameLayers::HAZARD ? 0.15f : 0.25f;
        _threats.push_back(t);
    }
}

// The span of the ship's way from `from` to `to`, grown by the hull's larger half.
Rect WaySpan(Vector2 from, Vector2 to, Vector2 hull) {
    const Rect span =
        Rect::MinMax(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
    return Grow(Grow(span, 0.0f), std::max(hull.x, hull.y));
}

void Autopilot::GatherNear(Vector2 ship, Vector2 hull) {
    // The boxes every candidate's weighing tests a threat against, all together: the
    // ways' spans (danger) and the points, grown by the crowding reach.
    Box ways{ship.x, ship.y, ship.x, ship.y};
    Box points = ways;
    for (const Vector2& c : _candidates) {
        const Box way = EdgesOf(WaySpan(ship, c, hull));
        ways = {std::min(ways.xMin, way.xMin), std::min(ways.yMin, way.yMin), std::max(ways.xMax, way.xMax),
                std::max(ways.yMax, way.yMax)};
        points = {std::min(points.xMin, c.x), std::min(points.yMin, c.y), std::max(points.xMax, c.x),
                  std::max(points.yMax, c.y)};
    }
    constexpr float crowdReach = CROWD_RADIUS + CROWD_SLACK;
    _near.clear();
    for (const Threat& t : _threats) {
        NearThreat n;
        // Where it may be within the look-ahead, with room to spare.
        const Vector2 reach = t.velocity * static_cast<float>(LOOK_AHEAD_FRAMES);
        const Rect swept = Rect::MinMax(std::min(t.box.x, t.box.x + reach.x), std::min(t.box.y, t.box.y + reach.y),
                                        std::max(t.box.xMax(), t.box.xMax() + reach.x),
                                        std::max(t.box.yMax(), t.box.yMax() + reach.y));
        n.reach = EdgesOf(Grow(swept, t.margin + 0.3f));
        n.crowdCentre = t.box.center() + t.velocity * 8.0f;
        n.half = {t.box.width * 0.5f, t.box.height * 0.5f};
        const bool endangers = Overlap(n.reach, ways);
        const bool crowds = n.crowdCentre.x - n.half.x - crowdReach < points.xMax &&
                            n.crowdCentre.x + n.half.x + crowdReach > points.xMin &&
                            n.crowdCentre.y - n.half.y - crowdReach < points.yMax &&
                            n.crowdCentre.y + n.half.y + crowdReach > points.yMin;
        if (!endangers && !crowds) continue;
        for (size_t k = 0; k < std::size(CHECK_FRAMES); ++k) {
            const int frame = CHECK_FRAMES[k];
            // The further ahead, the less sure the guess: keep more room.
            const float room = t.margin + 0.006f * static_cast<float>(frame);
            const Box at = EdgesOf(Grow(Shift(t.box, t.velocity * static_cast<float>(frame)), room));
            n.at.xMin[k] = at.xMin;
            n.at.yMin[k] = at.yMin;
            n.at.xMax[k] = at.xMax;
            n.at.yMax[k] = at.yMax;
        }
        _near.push_back(n);
    }
}

float Autopilot::Danger(Vector2 from, Vector2 to, Vector2 hull) const {
    const Vector2 way = to - from;
    const Box span = EdgesOf(WaySpan(from, to, hull));
    Edges hullAt;  // every entry written below
    for (size_t k = 0; k < std::size(CHECK_FRAMES); ++k) {
        const Box at = EdgesOf(Around(to - way * LEFT.left[k], hull));
        hullAt.xMin[k] = at.xMin;
        hullAt.yMin[k] = at.yMin;
        hullAt.xMax[k] = at.xMax;
        hullAt.yMax[k] = at.yMax;
    }
    int halves = 0;  // the weights are whole halves: counted as integers, the sum is the same
    for (const NearThreat& t : _near) {
        // Skip what cannot come near the ship's way within the look-ahead.
        if (!Overlap(t.reach, span)) continue;
        // Overlap(hull box, threat box) at every checked frame, without a branch.
        for (size_t k = 0; k < std::size(CHECK_FRAMES); ++k) {
            const bool hit = (t.at.xMax[k] > hullAt.xMin[k]) & (t.at.xMin[k] < hullAt.xMax[k]) &
                             (t.at.yMax[k] > hullAt.yMin[k]) & (t.at.yMin[k] < hullAt.yMax[k]);
            halves += hit ? HALVES.of[k] : 0;
        }
    }
    return static_cast<float>(halves) * 0.5f;
}

float Autopilot::Crowding(Vector2 at) const {
    // Soft push away from nearby threats, so the ship keeps room to dodge.
    float crowd = 0.0f;
    for (const NearThreat& t : _near) {
        const float dx = std::max(0.0f, std::fabs(at.x - t.crowdCentre.x) - t.half.x);
        const float dy = std::max(0.0f, std::fabs(at.y - t.crowdCentre.y) - t.half.y);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < CROWD_RADIUS) crowd += (CROWD_RADIUS - d) * (CROWD_RADIUS - d);
    }
    return crowd;
}

Character* Autopilot::PickTarget(Vector2 ship) {
    const game::PlayController* play = MatchQueries::Play();
    const Character* kept = _target.get();
    if (kept && (kept->IsDead || !kept->IsInsideCamera())) kept = nullptr;
    Character* best = nullptr;
    float bestScore = 0.0f;
    for (const engine::Ref<Character>& ref : play->ListEnemy) {
        Character* e = ref.get();
        if (!e || e->IsDead || !e->IsInsideCamera()) continue;
        const engine::Vector3 p = e->transform()->position();
        if (p.y < ship.y + 0.8f) continue;  // beside or behind the ship: not worth chasing
        // Near in x first, then low on screen (it gets closer), then weak.
        float score = std::fabs(p.x - ship.x) + 0.15f * (p.y - ship.y);
        if (e == kept) score -= 0.8f;  // keep a target rather than dither between two
        if (!best || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    _target = best;
    return best;
}

const ItemObject* Autopilot::PickItem(Vector2 ship) const {
    const game::PlayController* play = MatchQueries::Play();
    const game::MainFighter* fighter = LiveShip();
    const bool hurt = fighter && fighter->MaxHearth > 0 && fighter->CurrentHearth < 0.8f * fighter->MaxHearth;
    const ItemObject* best = nullptr;
    float bestScore = 0.0f;
    for (const engine::Ref<ItemObject>& ref : play->ListItem) {
        const ItemObject* item = ref.get();
        if (!item || !item->gameObject()->activeInHierarchy() || !item->IsInsideCamera()) continue;
        const engine::Vector3 p = item->transform()->position();
        float worth = 1.0f;
        switch (item->ItemType) {
            case ItemType::POWER_UP:
            case ItemType::AURA:
                worth = 3.0f;
                break;
            case ItemType::REGEN:
                worth = hurt ? 4.0f : 0.5f;
                break;
            case ItemType::GOLD:
                worth = 1.0f;
                break;
            default:
                worth = 1.5f;
                break;
        }
        const float d = std::hypot(p.x - ship.x, p.y - ship.y);
        if (d > 5.0f || p.y > 2.5f) continue;  // too far up the screen to fetch safely
        const float score = d / worth;
        if (!best || score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    return best;
}

// Where to line up under `target`: for a combatant of several parts (a boss) the living,
// hittable part nearest the ship in x, since shots through a part-less hull hit nothing;
// otherwise its centre.
float Autopilot::AimX(const Character& target, float shipX) {
    float best = target.transform()->position().x;
    float bestGap = -1.0f;
    for (const engine::Ref<game::MainPart>& ref : target.MainParts) {
        const game::MainPart* part = ref.get();
        if (!part || part->IsDead || part->MaxHearth <= 0 || !part->gameObject()->activeInHierarchy()) continue;
        const engine::Collider2D* collider = part->OwnCollider.get();
        if (!collider || !collider->enabled()) continue;
        const float x = part->transform()->position().x;
        const float gap = std::fabs(x - shipX);
        if (bestGap < 0.0f || gap < bestGap) {
            best = x;
            bestGap = gap;
        }
    }
    return best;
}

Vector2 Autopilot::Choose(Vector2 ship, Vector2 hull) {
    const game::MainFighter* fighter = LiveShip();
    const game::Borders& borders = fighter->PlayerMoving->Borders;
    const auto clampTo = [&](Vector2 v) {
        return Vector2{std::clamp(v.x, borders.MinX, borders.MaxX), std::clamp(v.y, borders.MinY, borders.MaxY)};
    };

    const Character* target = PickTarget(ship);
    const ItemObject* item = PickItem(ship);
    Vector2 aim{ship.x, HOME_Y};
    if (target) aim.x = AimX(*target, ship.x);
    Vector2 fetch{};
    if (item) {
        const engine::Vector3 p = item->transform()->position();
        fetch = {p.x, p.y};
    }

    _candidates.clear();
    _candidates.push_back(clampTo(ship));
    // The ring's directions, worked out once (the same calls give the same numbers).
    static const auto ring = [] {
        std::array<Vector2, DIRECTIONS> r{};
        for (int d = 0; d < DIRECTIONS; ++d) {
            const float a = 6.2831853f * static_cast<float>(d) / DIRECTIONS;
            r[static_cast<size_t>(d)] = {std::cos(a), std::sin(a)};
        }
        return r;
    }();
    for (float step : STEPS) {
        for (const Vector2& direction : ring)
            _candidates.push_back(clampTo({ship.x + step * direction.x, ship.y + step * direction.y}));
    }
    _candidates.push_back(clampTo(aim));
    _candidates.push_back(clampTo({aim.x, ship.y}));
    if (item) _candidates.push_back(clampTo(fetch));

    GatherNear(ship, hull);
    Vector2 best = _candidates.front();
    float bestCost = 0.0f;
    bool first = true;
    for (const Vector2& c : _candidates) {
        // Crowding only adds, so a move hopeless on its danger alone stays so.
        const float danger = W_DANGER * Danger(ship, c, hull);
        if (danger > 0.5f * W_DANGER && !first && bestCost < danger) continue;
        float cost = danger + W_CROWD * Crowding(c);
        if (cost > 0.5f * W_DANGER && !first && bestCost < cost) continue;  // hopeless already
        cost += W_ALIGN * std::min(std::fabs(c.x - aim.x), 3.0f);
        cost += W_HOME * std::fabs(c.y - HOME_Y);
        if (item) cost += W_ITEM * std::min(std::hypot(c.x - fetch.x, c.y - fetch.y), 4.0f);
        cost += W_MOVE * std::hypot(c.x - ship.x, c.y - ship.y);
        // Corners and walls leave no way out.
        const float edge = std::min(std::min(c.x - borders.MinX, borders.MaxX - c.x), 0.6f);
        cost += W_EDGE * (0.6f - edge);
        if (target) {
            // Right under an enemy is where it rams and where its shots are thickest.
            const engine::Vector3 e = target->transform()->position();
            const float gap = e.y - c.y;
            if (gap < 2.5f) cost += W_UNDER * (2.5f - gap);
        }
        if (first || cost < bestCost) {
            best = c;
            bestCost = cost;
            first = false;
        }
    }
    return best;
}

}  // namespace game
