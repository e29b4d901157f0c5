// Autopilot: a built-in pilot that flies the player's ship the way a decent player
// would — it keeps a finger on the play area (so the match runs at full speed), dodges
// the enemies' projectiles, hazards and hulls a few tenths of a second ahead, lines up
// under an enemy to shoot it and picks up what drops when that is safe. It is the pilot
// of `--autoplay` and of the balance runs.
//
// It only looks at the scene (colliders of the threatening layers, the match's enemy
// and pickup lists, the ship's position and hull) and acts only through pointer events,
// the same path a finger takes: Feed() runs at the frame's input phase and calls
// Input::PointerDown / PointerMove / PointerUp. It never moves the ship itself and never
// presses the interface (a press that would land on an interface element is moved).
//
// What must stay true:
// - Deterministic: the same scene gives the same pointer events. It draws no random
//   numbers (so it never shifts the game's own random sequence) and breaks every tie
//   by a fixed order.
// - A steady frame allocates nothing: its buffers are reserved and keep their capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider2D;
}

namespace game {

class Character;
class ItemObject;

class PlayerMoving;

class Autopilot {
public:
    /// Frames the pilot looks ahead when it weighs a move (a few tenths of a second).
    static constexpr int LOOK_AHEAD_FRAMES = 24;
    /// Where the pilot likes the ship to sit, in world units above the screen centre.
    static constexpr float HOME_Y = -3.6f;
    /// Frames within the look-ahead at which a move is checked against the threats.
    static constexpr int CHECKS = 10;

    /// A rectangle by its edges, each computed as engine::Rect computes it.
    /// A box at each checked frame, edge by edge (so the checks of one frame after
    /// another read side by side).
    struct Edges {
        float xMin[CHECKS], yMin[CHECKS], xMax[CHECKS], yMax[CHECKS];
    };
    struct Box {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };

    Autopilot();

    /// Reads the scene and sends this frame's pointer events (call at the input phase).
    void Feed();
    /// Forgets what it has seen and lifts the finger (a new match or a new run).
    void Reset();
    /// While set, the finger stays where it went down: the ship is left to what comes
    /// (a player who lets go of the game). The match still runs at full speed.
    void SetHoldStill(bool hold) { _holdStill = hold; }

    /// True while its finger is down.
    bool FingerDown() const { return _down; }
    /// Where the pilot wants the ship this frame (world units), for tests and debugging.
    engine::Vector2 Destination() const { return _destination; }

private:
    /// Something that may hurt the ship: its box now and its motion per frame.
    struct Threat {
        engine::ObjectId id{};
        engine::Rect box{};
        engine::Vector2 velocity{};  // world units per frame
        float margin = 0.0f;         // extra clearance the pilot keeps from it
    };

    /// A threat that may matter to one of this frame's candidate moves, with what every
    /// weighing of a move reads of it worked out once.
    struct NearThreat {
        Box reach;                      // where it may be within the look-ahead, with room to spare
        Edges at;                       // its box at each checked frame, grown by the room kept there
        engine::Vector2 crowdCentre{};  // where it is expected in a few frames
        engine::Vector2 half{};         // half its box
    };

    void SeeThreats(engine::Vector2 ship);
    /// Fills _near from _threats, in their order, for this frame's candidates: a threat
    /// left out could neither add danger nor crowding to any of them.
    void GatherNear(engine::Vector2 ship, engine::Vector2 hull);
    void AddThreats(engine::Vector2 ship);
    engine::Vector2 Choose(engine::Vector2 ship, engine::Vector2 hull);
    float Danger(engine::Vector2 from, engine::Vector2 to, engine::Vector2 hull) const;
    float Crowding(engine::Vector2 at) const;
    Character* PickTarget(engine::Vector2 ship);
    /// The x to line up under: the nearest living, hittable part of a many-part target, else its centre.
    static float AimX(const Character& target, float shipX);
    const ItemObject* PickItem(engine::Vector2 ship) const;
    void Press(engine::Vector2 ship);
    void Steer(engine::Vector2 destination);

    std::vector<Threat> _threats;   // this frame's, sorted by id
    std::vector<Threat> _previous;  // last frame's, sorted by id
    std::vector<NearThreat> _near;  // this frame's, in the order of _threats
    std::vector<engine::Collider2D*> _scratch;
    std::vector<engine::Vector2> _candidates;
    engine::Ref<game::Character> _target;
    engine::Vector2 _destination{};
    engine::Vector2 _finger{};  // screen pixels
    engine::Vector2 _offset{};  // ship minus finger, world units, while down
    // The steering that maps the finger to the ship's destination (the player's ratio and offset).
    engine::Ref<game::PlayerMoving> _steering;
    bool _down = false;
    bool _lifting = false;
    bool _holdStill = false;
    int _pressFrames = 0;  // frames since the finger went down
};

}  // namespace game
