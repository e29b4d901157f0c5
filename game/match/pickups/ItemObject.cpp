#include "game/match/pickups/ItemObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/GameTags.h"
#include "game/app/TextData.h"
#include "game/app/VornPool.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/pickups/SpriteFade.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(ItemObject, BaseController) {
    f.Add("TimeAlive", &ItemObject::TimeAlive)
        .Add("ItemType", &ItemObject::ItemType)
        .Add("Id", &ItemObject::Id)
        .Add("Value", &ItemObject::Value);
}

namespace {

bool SpeechVisible() { return MatchQueries::Hud() && MatchQueries::Hud()->IsSpeechVisible(); }

engine::Routine PopOut(ItemObject* item, engine::Vector3 destination) {
    // The factory has just placed the item; the hop starts once this frame is drawn.
    co_await engine::WaitForEndOfFrame();
    engine::Transform* t = item->transform();
    // The target size comes from the scale saved in Awake, because OnStartMove has already set the
    // live x and y to 0. Only z is still read from the transform.
    const engine::Vector3 scale{item->_origilScale.x, item->_origilScale.y, t->localScale().z};
    engine::DOScale(t, scale, 0.2f);
    engine::DOMove(t, destination, 0.2f);
}

}  // namespace

void ItemObject::Awake() {
    TimeAlive = 10.0f;
    const engine::Vector3 scale = transform()->localScale();
    _origilScale = {scale.x, scale.y};
    SpriteView = ItemType == game::ItemType::GOLD ? GetComponentInChildren<engine::SpriteRenderer>(true)
                                                  : GetComponent<engine::SpriteRenderer>();
    _collider2D = GetComponent<engine::Collider2D>();
    if (Player* player = MatchQueries::Player()) MainFighter = player->MainFighter;
}

void ItemObject::OnEnable() {
    // A pickup reused from the pool starts its life again.
    _timeLife = 0.0f;
    _collecting = false;
    _absorb = false;
    _target.Reset();
    if (Player* player = MatchQueries::Player()) MainFighter = player->MainFighter;
}

game::MainFighter* ItemObject::Fighter() {
    if (!MainFighter.IsAlive()) {
        if (Player* player = MatchQueries::Player()) MainFighter = player->MainFighter;
    }
    return MainFighter.get();
}

void ItemObject::Update() {
    // Time stands still during collection, so an item touched at 9.9 s is not removed in the
    // middle of its flight or fade.
    if (!_collecting) {
        _timeLife += engine::Time::deltaTime;
        if (_timeLife > TimeAlive) {
            Remove();
            // Remove may destroy the object, so nothing of it is touched afterwards.
            return;
        }
    }
    if (_absorb) {
        if (engine::Transform* target = _target.get()) {
            transform()->SetPosition(transform()->position() + MoveToTarget(target->position()));
        }
    }
}

void ItemObject::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || _collecting) return;
    if (other->CompareTag(GameTags::PLAYER) || (other->CompareTag(GameTags::DRONE) && IsAutoCollect())) {
        BeginCollect(other->transform());
    } else if (other->CompareTag(GameTags::MAGNET) && IsAutoCollect()) {
        SetAbsorb(other->transform());
    }
}

// The pull is switched off first so that Update and the tween do not both move the item. The
// collector's position is read once, so the flight ends where the collector was at contact, even
// if it has moved on.
void ItemObject::BeginCollect(engine::Transform* collector) {
    _collecting = true;
    _absorb = false;
    if (engine::Collider2D* own = _collider2D.get()) own->SetEnabled(false);
    engine::DOMove(transform(), collector->position(), COLLECT_FLIGHT_TIME).OnComplete([this] { OnCollect(); });
}

void ItemObject::OnStartMove(engine::Vector3 pos) {
    _absorb = false;
    _target.Reset();
    // The hop goes up to half a unit to either side and up to half a unit down, but not upwards.
    engine::Vector3 destination =
        pos + engine::Vector3{engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.0f), 0.0f};
    if (game::MainFighter* fighter = Fighter()) {
        if (const PlayerMoving* moving = fighter->PlayerMoving.get()) {
            destination.x =
                std::clamp(destination.x, moving->Borders.MinX, std::max(moving->Borders.MinX, moving->Borders.MaxX));
        }
    }
    // Zero scale hides the item until PopOut starts growing it at the end of the frame.
    transform()->SetLocalScale({0.0f, 0.0f, transform()->localScale().z});
    StartCoroutine(PopOut(this, destination));
}

void ItemObject::OnCollect() {
    if (ItemType == game::ItemType::GOLD) {
        DataManager::Instance().MatchData.CoinColect += Value;
        AudioController::PlaySound(AUDIO::EFFECT_COIN);
        Remove();
        return;
    }
    DOFade(SpriteView.get(), 0.0f, COLLECT_FADE_TIME);
    engine::DOScale(transform(), 3.0f, COLLECT_FADE_TIME).OnComplete([this] { Remove(); });

    game::PlayController* play = MatchQueries::Play();
    if (!MatchQueries::IsPlaying(play)) return;
    Player* player = MatchQueries::Player();
    MatchData& match = DataManager::Instance().MatchData;
    switch (ItemType) {
        case game::ItemType::POWER_UP:
            AudioController::PlaySound(AUDIO::POWER_UP);
            match.PowerUpColect += 1;
            if (game::MainFighter* fighter = Fighter()) fighter->TransformToNextBooster();
            break;
        case game::ItemType::SHIP: {
            AudioController::PlaySound(AUDIO::REGEN);
            if (player) player->ChangeShip(Id);
            DataGame& record = DataManager::Instance().Record();
            if (!record.IsFirstTimeOpen && !Practice::TrainerRules() && record.TutorialInfo.FirstPart &&
                MatchQueries::IsPlaying(play) && !SpeechVisible()) {
                record.TutorialInfo.FirstPart = false;
                play->PlayTutorial(std::string(TextData::FIRS_PART));
            }
            break;
        }
        case game::ItemType::TINY_SHIP:
            AudioController::PlaySound(AUDIO::REGEN);
            if (player) player->ChangeTinyShip(Id);
            break;
        case game::ItemType::AURA:
            AudioController::PlaySound(AUDIO::SUPER);
            match.SuperCollect += 1;
            if (player) player->ExcAuraItem();
            break;
        case game::ItemType::REGEN:
            AudioController::PlaySound(AUDIO::REGEN);
            match.RegenCollect += 1;
            if (player) player->ExcRegenItem();
            break;
        case game::ItemType::DRONE:
            AudioController::PlaySound(AUDIO::REGEN);
            if (player) player->AppearDrone(Id);
            break;
        case game::ItemType::POWER_CORE:
        case game::ItemType::GOLD:
            break;
    }
}

// Passing null ends the pull.
void ItemObject::SetAbsorb(engine::Transform* target) {
    _target = target;
    _absorb = target != nullptr;
}

bool ItemObject::IsAutoCollect() const {
    return ItemType == game::ItemType::GOLD || ItemType == game::ItemType::POWER_UP;
}

bool ItemObject::IsInsideCamera() const {
    if (!gameObject()->activeInHierarchy()) return false;
    const game::MainFighter* fighter = MatchQueries::PlayerShip();
    const PlayerMoving* moving = fighter ? fighter->PlayerMoving.get() : nullptr;
    if (!moving) return false;
    const engine::Vector3 p = transform()->position();
    const Borders& r = moving->RealBorders;
    return p.x >= r.MinX && p.x < r.MaxX && p.y >= r.MinY && p.y < r.MaxY;
}

// Works in the screen plane, so the item keeps its z. At 0.02 s per frame the step limit is 0.12:
// a target 3 units away gives a step of 0.12, one 0.05 away is reached exactly. Zero distance
// returns early to avoid dividing by it.
engine::Vector3 ItemObject::MoveToTarget(engine::Vector3 target) const {
    engine::Vector3 d = target - transform()->position();
    d.z = 0.0f;
    const float distance = d.magnitude();
    if (distance <= 0.0f) return {};
    return d * (std::min(distance, ABSORB_SPEED * engine::Time::deltaTime) / distance);
}

void ItemObject::Remove() {
    if (game::PlayController* play = MatchQueries::Play()) {
        auto& items = play->ListItem;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [this](const engine::Ref<ItemObject>& entry) { return entry.get() == this; }),
                    items.end());
    }
    VornPool::Despawn(gameObject());  // back to its pool; destroyed if it came from none
}

}  // namespace game
