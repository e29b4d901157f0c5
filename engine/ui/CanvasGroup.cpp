/*
 * Climbs from an object through its ancestors and refuses use at the first enabled group that is
 * not interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

QV_COMPONENT(CanvasGroup, Behaviour) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::CombinedInteractable(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // Tested after interactable, so a group that ignores its parents still applies its own
        // flag.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace engine
