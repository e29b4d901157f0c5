// MissionPoint: one stage on the stage map — its number, nine stars, a boss marker on
// boss stages, greyed while locked; the focused point bobs and carries the ship marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class NineStars;
struct StageInfo;

class MissionPoint : public engine::Behaviour {
public:
    /// The 0-based stage.
    int Id = 0;
    engine::Ref<engine::Button> Button;
    /// Where the ship marker sits relative to the point.
    engine::Ref<engine::Transform> ShipTranform;
    /// Shown only for an open stage (its number plate).
    engine::Ref<engine::GameObject> GoValue;
    engine::Ref<engine::Image> ImageMission;
    engine::Ref<engine::Image> ImageBoss;
    engine::Ref<game::NineStars> NineStars;
    /// The stage number text (1-based).
    engine::Ref<engine::Text> TextNumber;
    /// The padlock shown while locked.
    engine::Ref<engine::GameObject> GoLock;
    bool IsLock = true;

    /// No info: a stage beyond the saved ones, locked.
    void SetInfo(const StageInfo* info);
    void SetFocus(bool focus);
};

}  // namespace game
