// SwipeMenu: the main tabs side by side in a horizontally scrolled content panel
// that snaps to one tab. A drag moves the content (through the scroll view on the
// same object); when it ends, a swipe longer than the threshold moves one tab over
// (finger moving left: the next tab), a shorter one snaps back. While not dragged
// the content glides towards the tab of MinTabIndex.
//
// What must stay true: MinTabIndex stays within 0 .. panel count − 1; the content
// never rests beyond the first or last panel.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace game {

class SwipeMenu : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    /// The horizontally scrolled rectangle holding the tab panels.
    engine::Ref<engine::RectTransform> m_ContentPanel;
    /// The panels' rectangles, in tab order.
    std::vector<engine::Ref<engine::RectTransform>> m_Tabs;
    /// The index of the tab to snap to.
    int MinTabIndex = 2;
    bool IsDragging = false;
    /// Runs when a drag ends.
    std::function<void()> callBack;

    static constexpr float SPEED = 8.0f;
    /// Swipe length (in 159ths of the screen width) beyond which the tab changes.
    static constexpr float SWIPE_THRESHOLD = 15.0f;

    void Start() override;
    void Update() override;
    void StartDrag(const engine::PointerEventData& eventData);
    void OnDrag(const engine::PointerEventData& eventData) override;
    void StopDrag(const engine::PointerEventData& eventData);
    void OnBeginDrag(const engine::PointerEventData& eventData) override { StartDrag(eventData); }
    void OnEndDrag(const engine::PointerEventData& eventData) override { StopDrag(eventData); }
    void SetFocusCallBack(std::function<void()> cb) { callBack = std::move(cb); }
    void SetMixTabIndex(int index);
    /// Puts the content on MinTabIndex at once (no glide).
    void SnapNow();

private:
    void Layout();
    std::vector<float> m_TabsPos;
    float m_SizeTab = 0.0f;
    int m_TabLength = 0;
    engine::Vector2 _pressPosition{};
    float _minX = 0.0f, _maxX = 0.0f;
    bool _laidOut = false;
};

}  // namespace game
