#include "game/widgets/SwipeMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace game {

QV_COMPONENT(SwipeMenu, engine::Behaviour) {
    f.Add("m_ContentPanel", &SwipeMenu::m_ContentPanel)
        .Add("m_Tabs", &SwipeMenu::m_Tabs)
        .Add("MinTabIndex", &SwipeMenu::MinTabIndex);
}

void SwipeMenu::Start() { Layout(); }

void SwipeMenu::Layout() {
    if (_laidOut) return;
    _laidOut = true;
    m_TabLength = static_cast<int>(m_Tabs.size());
    if (m_TabLength == 0 || !m_Tabs[0]) return;
    m_SizeTab = m_Tabs[0]->rect().width;
    m_TabsPos.assign(static_cast<size_t>(m_TabLength), 0.0f);
    for (int i = 0; i < m_TabLength; ++i) {
        const float x = m_SizeTab * static_cast<float>(i - m_TabLength / 2);
        m_TabsPos[static_cast<size_t>(i)] = x;
        if (engine::RectTransform* tab = m_Tabs[static_cast<size_t>(i)].get())
            tab->SetAnchoredPosition({x, tab->anchoredPosition.y});
    }
    // The content sits at −(panel x) to show a panel: its range runs between the last and the first.
    _minX = -m_TabsPos.back();
    _maxX = -m_TabsPos.front();
    MinTabIndex = std::clamp(MinTabIndex, 0, m_TabLength - 1);
}

void SwipeMenu::SetMixTabIndex(int index) {
    MinTabIndex = m_TabLength > 0 ? std::clamp(index, 0, m_TabLength - 1) : index;
}

void SwipeMenu::SnapNow() {
    Layout();
    if (!m_ContentPanel || m_TabsPos.empty()) return;
    m_ContentPanel->SetAnchoredPosition(
        {-m_TabsPos[static_cast<size_t>(MinTabIndex)], m_ContentPanel->anchoredPosition.y});
}

void SwipeMenu::StartDrag(const engine::PointerEventData& eventData) {
    IsDragging = true;
    _pressPosition = eventData.pressPosition;
}

void SwipeMenu::OnDrag(const engine::PointerEventData&) {
    engine::RectTransform* content = m_ContentPanel.get();
    if (!content) return;
    const float x = content->anchoredPosition.x;
    if (x > _maxX) {
        content->SetAnchoredPosition({_maxX, content->anchoredPosition.y});
    } else if (x < _minX) {
        content->SetAnchoredPosition({_minX, content->anchoredPosition.y});
    } else {
        IsDragging = true;
    }
}

void SwipeMenu::StopDrag(const engine::PointerEventData& eventData) {
    const float width = std::max(1, engine::Screen::width);
    const float s = (_pressPosition.x - eventData.position.x) * 159.0f / width;
    if (std::fabs(s) > SWIPE_THRESHOLD) {
        if (s < 0) {
            MinTabIndex = std::max(MinTabIndex - 1, 0);
        } else {
            MinTabIndex = std::min(MinTabIndex + 1, std::max(m_TabLength - 1, 0));
        }
    }
    if (callBack) callBack();
    IsDragging = false;
}

void SwipeMenu::Update() {
    Layout();
    engine::RectTransform* content = m_ContentPanel.get();
    if (IsDragging || !content || m_TabsPos.empty()) return;
    const float target = -m_TabsPos[static_cast<size_t>(std::clamp(MinTabIndex, 0, m_TabLength - 1))];
    const float x = content->anchoredPosition.x;
    if (x == target) return;
    float next = engine::Mathf::Lerp(x, target, std::min(1.0f, engine::Time::deltaTime * SPEED));
    if (std::fabs(next - target) < 0.5f) next = target;
    content->SetAnchoredPosition({next, content->anchoredPosition.y});
}

}  // namespace game
