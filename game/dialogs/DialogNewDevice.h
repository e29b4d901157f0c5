// DialogNewDevice: the celebration of a part just unlocked or evolved. Ten stars twinkle
// across the dialog; the part's picture grows in from nothing (a main ship plays its
// construction, then idles), stays a moment, and flies back onto the picture of the
// detail card it came from, where the dialog closes.
//
// What must stay true: the stars are made once, when the dialog is first created, and
// twinkle only while it shows; a new Show stops the sequence of the previous one.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/dialogs/Popup.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace game {

struct Part;

class DialogNewDevice : public Popup {
public:
    /// Stars twinkling over the dialog.
    static constexpr int STAR_COUNT = 10;
    /// The picture grows in after GROW_DELAY over GROW_TIME, shows for SHOW_TIME (a main
    /// ship: CONSTRUCT_TIME, then IDLE_TIME), then flies back over FLY_TIME.
    static constexpr float GROW_DELAY = 0.25f;
    static constexpr float GROW_TIME = 0.25f;
    static constexpr float SHOW_TIME = 2.0f;
    static constexpr float CONSTRUCT_TIME = 2.1f;
    static constexpr float IDLE_TIME = 0.5f;
    static constexpr float FLY_TIME = 0.3f;
    static constexpr float FADE_TIME = 0.2f;

    const engine::Sprite* SpriteStar = nullptr;
    engine::Ref<engine::Image> GlowImage;
    engine::Ref<engine::SkeletonGraphic> AnimatedIcon;
    engine::Ref<engine::SkeletonGraphic> PartTiny;
    engine::Ref<engine::Image> ImagePowerCore;
    engine::Ref<engine::GameObject> TextSuccess;

    /// Makes the twinkling stars.
    void Awake() override;
    /// Celebrates `part`; its picture flies back to `goTarget` (none: the dialog just closes).
    void Show(const Part& part, engine::Transform* goTarget);
    using Popup::Show;
    /// Ends the celebration: `go` flies to `goTarget`, then the dialog hides.
    void Close(engine::Transform* goTarget, engine::Transform* go);
    /// Hides at once and stills the stars.
    void Hide() override;

private:
    void StartStars();
    void Twinkle(engine::Image* star);
    bool _twinkling = false;
    engine::Sequence _sequence;
    std::vector<engine::Ref<engine::Image>> _stars;
};

}  // namespace game
