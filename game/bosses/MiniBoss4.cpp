#include "game/bosses/MiniBoss4.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(MiniBoss4, Boss) {
    f.Add("LineL", &MiniBoss4::LineL)
        .Add("LineL2", &MiniBoss4::LineL2)
        .Add("LineR", &MiniBoss4::LineR)
        .Add("LineR2", &MiniBoss4::LineR2)
        .Add("EyeConnect1", &MiniBoss4::EyeConnect1)
        .Add("EyeConnect2", &MiniBoss4::EyeConnect2)
        .Add("_textureScrollSpeed", &MiniBoss4::_textureScrollSpeed)
        .Add("_textureLengthScale", &MiniBoss4::_textureLengthScale);
}

void MiniBoss4::Start() {
    Boss::Start();
    IsShoot = false;
    for (int id : {2, 3}) SetPartCollider(id, false);
    StartCoroutine(Entrance());
    StartCoroutine(Wander());
}

/// Seconds of the silent entrance with the eyes untouchable.
const float MiniBoss4::ENTRANCE_TIME = 3.0f;

engine::Routine MiniBoss4::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id : {2, 3}) SetPartCollider(id, true);
}

/// Seconds an eye takes to reach its next place, and rests there.
const float MiniBoss4::WANDER_MOVE_TIME = 1.5f;
const float MiniBoss4::WANDER_REST_TIME = 1.5f;
const engine::Vector2 MiniBoss4::WANDER_MIN{-2.2f, -1.5f};
const engine::Vector2 MiniBoss4::WANDER_MAX{-0.7f, -0.7f};

engine::Routine MiniBoss4::Wander() {
    for (;;) {
        for (const int id : {2, 3}) {
            MainPart* eye = Part(id);
            if (!eye) continue;
            const float side = id == 2 ? 1.0f : -1.0f;
            const float x = side * engine::Random::Range(WANDER_MIN.x, WANDER_MAX.x);
            const float y = engine::Random::Range(WANDER_MIN.y, WANDER_MAX.y);
            engine::Transform* t = eye->transform();
            engine::DOLocalMove(t, engine::Vector3{x, y, t->localPosition().z}, WANDER_MOVE_TIME);
        }
        co_await engine::WaitForSeconds(WANDER_MOVE_TIME);
        co_await engine::WaitForSeconds(WANDER_REST_TIME);
    }
}

void MiniBoss4::LateUpdate() {
    Boss::LateUpdate();
    Link(2, EyeConnect1.get(), LineL.get(), LineL2.get());
    Link(3, EyeConnect2.get(), LineR.get(), LineR2.get());
}

void MiniBoss4::Link(int eye, const engine::Transform* socket, engine::LineRenderer* line, engine::LineRenderer* back) {
    const MainPart* part = Part(eye);
    if (!part || !socket) {
        for (engine::LineRenderer* l : {line, back})
            if (l && l->gameObject()->activeSelf()) l->gameObject()->SetActive(false);
        return;
    }
    const engine::GameObject* alive = part->AliveBody.get();
    const engine::Vector3 to = alive ? alive->transform()->position() : part->transform()->position();
    const engine::Vector3 from = socket->position();
    // Measured before this frame's update, as the first line stood.
    const float length = line ? line->length() : engine::Vector2::Distance(from, to);
    const engine::Vector2 scale{_textureLengthScale > 0.0f ? length / _textureLengthScale : 1.0f, 1.0f};
    const float scroll = engine::Time::deltaTime * _textureScrollSpeed;
    auto draw = [&](engine::LineRenderer* l, engine::Vector3 a, engine::Vector3 b) {
        if (!l) return;
        if (l->positionCount() != 2) l->SetPositionCount(2);
        l->SetPosition(0, a);
        l->SetPosition(1, b);
        l->textureScale = scale;
        l->textureOffset.x -= scroll;
    };
    draw(line, from, to);
    draw(back, to, from);
}

}  // namespace game
