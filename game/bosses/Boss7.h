// Boss7: the Colossus, the largest boss: a carrier (the lower body, GoBody) with a command
// ship docked on its back (the upper body, GoTop, on its own skeleton SkeletonTop).
// Its fight has four phases:
//   1. the entrance: every part hidden, fire held for ENTRANCE_TIME; then the prow
//      turrets and the wing cannons (parts 1 to 4) open;
//   2. the first of the wing cannons (3, 4) lost: PAIR_DELAY later the pods (5, 6);
//   3. the first of the pods (5, 6) lost: PAIR_DELAY later the emitters (7, 8);
//   4. the top stage, once all of parts 1 to 8 are dead: the carrier stops on its path
//      and freezes, the command ship lifts off it and dives ahead; the wreck sinks away
//      and is gone; then the command ship flies the path on with its two guns (parts 9
//      and 10, riding the upper skeleton).
// It dies when parts 9 and 10 have fallen too.
//
// What must stay true: each pair's reveal comes once however close together the pair
// dies; the top stage comes once, only when the last of parts 1 to 8 dies, whichever it
// is; parts 9 and 10 ride the upper body's slots (the names the lower body lacks).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Slot;
}  // namespace engine

namespace game {

class Boss7 : public Boss {
public:
    // The fight's timings, the top stage's heights and the upper body's flight animation,
    // defined beside the routines that use them (Boss7.cpp).
    static const float ENTRANCE_TIME;
    static const float PAIR_DELAY;
    static const float TOP_RISE_Y;
    static const float TOP_RISE_TIME;
    static const float TOP_DIVE_Y;
    static const float TOP_DIVE_TIME;
    static const float TOP_FLIGHT_DELAY;
    static const float BODY_SINK_Y;
    static const float BODY_SINK_TIME;
    static const float TOP_FIGHT_DELAY;
    static const char* const FLYING_ANIMATION;

    /// The lower body: the carrier, its skeleton and parts 1 to 8.
    engine::Ref<engine::GameObject> GoBody;
    /// The upper body: the command ship, its skeleton and parts 9 and 10.
    engine::Ref<engine::GameObject> GoTop;
    /// The upper body's skeletal animation.
    engine::Ref<engine::SkeletonAnimation> SkeletonTop;

    /// Hides every part, holds fire, starts the entrance and hangs the phases.
    void Start() override;
    /// The lower body's parts ride its skeleton; parts 9 and 10 ride the upper one.
    void LateUpdate() override;

    /// True once the top stage has begun.
    bool IsTopStage() const { return _topStage; }

protected:
    /// The death flashes on both bodies.
    void SetTint(float r, float g, float b) override;
    /// After the top stage the blasts are scattered round the command ship.
    engine::Vector3 BlastCentre() const override;

private:
    engine::Routine Entrance();
    engine::Routine SecondPair();
    engine::Routine ThirdPair();
    engine::Routine TopStage();
    void ResolveTopSlots();

    struct TopSlot {
        int part;
        const engine::Slot* slot;
        engine::Ref<engine::GameObject> wreck;
    };
    std::vector<TopSlot> _topSlots;
    bool _topStage = false;
};

}  // namespace game
