/*
 * Registers the pickup's authored fields by name, finds its picture on waking and places it when
 * asked.
 */
#include "game/match/ItemObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

QV_COMPONENT(ItemObject, BaseController) {
    f.Add("TimeAlive", &ItemObject::TimeAlive)
        .Add("ItemType", &ItemObject::ItemType)
        .Add("Id", &ItemObject::Id)
        .Add("Value", &ItemObject::Value);
}

void ItemObject::Awake() {
    // Gold takes its picture from the children, inactive ones included; other kinds look only on
    // their own object.
    SpriteView = ItemType == game::ItemType::GOLD ? GetComponentInChildren<engine::SpriteRenderer>(true)
                                                  : GetComponent<engine::SpriteRenderer>();
}

void ItemObject::OnStartMove(engine::Vector3 pos) { transform()->SetPosition(pos); }

}  // namespace game
