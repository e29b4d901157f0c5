// BoosterItem: one booster button of the match start panels — its count, or a plus
// sign over a blurred picture when none is owned, and a focus mark while it is
// chosen for the next match. Focusing writes DataManager.ListBoosters[Id], which the
// match start consumes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/app/GameTypes.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class BoosterItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ImageFocus;
    engine::Ref<engine::Image> ImageBlur;
    engine::Ref<engine::Image> ImagePlus;
    engine::Ref<engine::Text> TextNum;
    /// The backing of the count (white with a count, dim black without).
    engine::Ref<engine::Image> ImageNum;
    game::BoosterType Id = game::BoosterType::MAGNET;

    void SetNumber(int num);
    void SetFocus(bool isFocus);
    int Number() const { return _num; }
    bool IsFocus() const;

private:
    int _num = 0;
};

}  // namespace game
