/*
 * Redraws a beam between two transforms on each Update, leaving the two-point layout and the
 * texture scroll to BeamLine. The width is applied once in Start, while the end points are read
 * anew each frame, so moving either transform moves the beam.
 */
#include "game/combat/projectiles/LaserRenderer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/weapons/BeamLine.h"

namespace game {

QV_COMPONENT(LaserRenderer, BaseController) {
    f.Add("Line", &LaserRenderer::Line)
        .Add("LaserHit", &LaserRenderer::LaserHit)
        .Add("LaserStart", &LaserRenderer::LaserStart)
        .Add("EffectHit", &LaserRenderer::EffectHit)
        .Add("LaserSize", &LaserRenderer::LaserSize)
        .Add("_textureScrollSpeed", &LaserRenderer::_textureScrollSpeed)
        .Add("_textureLengthScale", &LaserRenderer::_textureLengthScale);
}

void LaserRenderer::Start() {
    BaseController::Start();
    BeamLine::SetWidth(Line.get(), LaserSize);
}

void LaserRenderer::OnEnable() {
    // Dropping the points keeps a re-enabled beam from showing where it last was; BeamLine::Draw
    // sets the count back to two.
    if (engine::LineRenderer* line = Line.get()) line->SetPositionCount(0);
}

void LaserRenderer::Update() {
    const engine::Transform* from = LaserStart.get();
    const engine::Transform* to = LaserHit.get();
    if (!from || !to) return;
    BeamLine::Draw(Line.get(), from->position(), to->position(), _textureLengthScale, _textureScrollSpeed,
                   engine::Time::deltaTime);
}

}  // namespace game
