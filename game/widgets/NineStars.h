// NineStars: a stage's nine stars, three rows (NORMAL, HARD, HELL) of three; in row
// r the first n images, n being the stars earned in that mode, show the earned star.
// With AutoHideRow3 the HELL row is shown only once the first HARD star is earned.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

struct StageInfo;

class NineStars : public engine::Behaviour {
public:
    const engine::Sprite* SpriteStarY = nullptr;
    const engine::Sprite* SpriteStarB = nullptr;
    /// The nine images, row by row; collected from the descendants when not authored.
    std::vector<engine::Ref<engine::Image>> Stars;
    bool AutoHideRow3 = true;

    static constexpr int STARS_PER_ROW = 3;

    void SetInfo(const StageInfo& info);

private:
    void Collect();
};

}  // namespace game
