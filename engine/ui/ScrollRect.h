// ScrollRect: a scroll view. The content (a child of the viewport) is dragged
// along the enabled axes, keeps moving after release (inertia, slowing down by
// decelerationRate per second) and is kept within the viewport: Clamped stops at
// the edges, Elastic lets it stretch past them and springs back, Unrestricted
// leaves it free. Runs in unscaled time, so menus scroll in a paused game.
//
// Positions: content positions are its anchoredPosition (canvas units);
// normalizedPosition is (0, 0) with the content's bottom-left at the viewport's
// bottom-left and (1, 1) at the top-right. The pointer needs a raycast target to
// grab: give the viewport (or the scroll rect's object) an Image, which may be clear.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDragDirectionFilter {
public:
    Ref<RectTransform> content;
    /// The visible area (default: this object's rectangle); the content should be its child.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Elastic: seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;

    /// Called with normalizedPosition whenever the content moved.
    UiEvent<Vector2> onValueChanged;

    /// Canvas units per second.
    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    /// Moves the content programmatically (stops any movement).
    void SetContentAnchoredPosition(Vector2 position);

    void Awake() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    /// A drag mostly along an axis this view does not scroll is left to the view above.
    bool AcceptsDrag(Vector2 direction) const override;

private:
    RectTransform* View() const;
    /// Content bounds in viewport space, grown to the viewport size where smaller.
    Rect ContentBounds(Vector2 move = {}) const;
    /// How far the content must move (after `move`) to sit inside the viewport.
    Vector2 Offset(Vector2 move) const;
    void Place(Vector2 position);

    bool _dragging = false;
    Vector2 _pointerStart{};
    Vector2 _contentStart{};
    Vector2 _velocity{};
    Vector2 _previous{};
    bool _hasPrevious = false;
};

namespace detail {
template <>
struct EnumNames<MovementType> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
    }
};
}  // namespace detail

}  // namespace engine
