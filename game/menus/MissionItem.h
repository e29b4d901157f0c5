// MissionItem: one stage mission on a result or start panel — its star and its coin
// reward. A mission done shows the lit star and the done mark; one still open shows
// its coin reward.
//
// What must stay true: SetDone(true) shows GoDone and ImageStar and hides GoCoin;
// SetDone(false) the reverse. The star image stays where the flying star lands.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MissionItem : public BaseController {
public:
    /// Which mission this row shows.
    game::TaskType TaskType = game::TaskType::LEVEL_COMPLETE;
    /// The lit star (shown when done; the flying star's target).
    engine::Ref<engine::Image> ImageStar;
    /// The coin reward.
    engine::Ref<engine::Text> TextCoin;
    /// Shown when the mission is done.
    engine::Ref<engine::GameObject> GoDone;
    /// Shown while the mission is open: the coin reward.
    engine::Ref<engine::GameObject> GoCoin;
    /// The coin reward last set.
    int32_t Coin = 0;

    /// Stores the reward and shows it as plain text.
    void SetCoin(int coin);
    /// Done: the star and the done mark; open: the coin reward.
    void SetDone(bool isDone);
    /// True after SetDone(true).
    bool IsDone() const { return _isDone; }

private:
    bool _isDone = false;
};

}  // namespace game
