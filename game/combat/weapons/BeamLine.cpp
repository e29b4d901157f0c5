/*
 * Stateless helpers for two-point beams; each accepts a null line or point and then does nothing.
 * Draw places the ends before it calls Refresh, because Refresh works out the texture stretch from
 * the line's current length.
 */
#include "game/combat/weapons/BeamLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

void BeamLine::Draw(engine::LineRenderer* line, engine::Vector3 from, engine::Vector3 to, float lengthScale,
                    float scrollSpeed, float dt) {
    if (!line) return;
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, from);
    line->SetPosition(1, to);
    Refresh(line, lengthScale, scrollSpeed, dt);
    // Enabled last, so a hidden line comes back with its points and texture already in place.
    if (!line->enabled()) line->SetEnabled(true);
}

void BeamLine::Refresh(engine::LineRenderer* line, float lengthScale, float scrollSpeed, float dt) {
    if (!line) return;
    const float length = line->length();
    // A beam 6 units long with a lengthScale of 3 gets 2 repeats; a scale of zero gives one repeat
    // instead of a division by zero.
    line->textureScale = {lengthScale != 0.0f ? length / lengthScale : 1.0f, 1.0f};
    float offset = line->textureOffset.x - dt * scrollSpeed;
    // An offset of -0.25 has a floor of -1 and becomes 0.75, so scrolling wraps in either
    // direction.
    offset -= std::floor(offset);  // one repeat looks like any other
    line->textureOffset.x = offset;
}

void BeamLine::Show(engine::LineRenderer* line, bool visible) {
    if (line && line->enabled() != visible) line->SetEnabled(visible);
}

void BeamLine::SetWidth(engine::LineRenderer* line, float width) {
    if (!line) return;
    line->startWidth = width;
    line->endWidth = width;
}

void BeamLine::ShowPoint(engine::Transform* point, bool visible) {
    if (!point) return;
    engine::GameObject* go = point->gameObject();
    if (go->activeSelf() != visible) go->SetActive(visible);
}

}  // namespace game
