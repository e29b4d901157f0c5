// PageView: a horizontally snapping page list. Pages are the children of its
// content; the view lays them out side by side, each the size of the view, and
// the content follows a drag. On release it snaps, with an ease, to the nearest
// page — or to the next one in the direction of a swipe that was fast or long
// enough. onPageChanged(int) runs when the current page changes, as soon as the
// snap towards a new page begins (so page indicators react at once).
//
// The snap is eased here by hand (out-cubic, unscaled time). It is the seam for
// the tween module: once that is in, the snap may become an anchored-position
// tween of the content with the same ease and duration.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PageView : public Behaviour,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    /// The parent of the pages (a child of this object).
    Ref<RectTransform> content;
    /// Canvas units between pages.
    float spacing = 0.0f;
    /// Seconds of the snap animation.
    float snapDuration = 0.25f;
    /// A release past this fraction of a page turns the page.
    float swipeDistance = 0.2f;
    /// A release faster than this (canvas units per second) turns the page whatever the distance.
    float swipeVelocity = 500.0f;
    /// The page shown first.
    int startPage = 0;

    UiEvent<int> onPageChanged;

    int currentPage() const { return _page; }
    int pageCount() const;
    bool isSnapping() const { return _snapping; }
    /// Turns to page `index` (clamped), easing there or jumping; runs onPageChanged if it changed.
    void GoToPage(int index, bool animated = true);
    void NextPage(bool animated = true) { GoToPage(_page + 1, animated); }
    void PreviousPage(bool animated = true) { GoToPage(_page - 1, animated); }
    /// Lays the pages out again (done by itself when the count or the view size changes).
    void LayoutPages();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    float PageStep() const;
    float PageX(int index) const { return -static_cast<float>(index) * PageStep(); }
    void SetPage(int index);
    void SnapTo(int index, bool animated);

    int _page = 0;
    bool _snapping = false;
    float _snapFrom = 0, _snapTo = 0, _snapTime = 0;
    bool _dragging = false;
    float _pointerStart = 0, _contentStart = 0;
    float _lastX = 0, _lastTime = 0, _velocity = 0;
    int _laidOutCount = -1;
    float _laidOutWidth = -1;
};

}  // namespace engine
