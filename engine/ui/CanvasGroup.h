// CanvasGroup: fades and gates a whole subtree of the interface. Its alpha
// multiplies every graphic below it; `interactable` false makes the elements below
// ignore the pointer (presses on them are swallowed, they do not reach what lies
// beneath); `blocksRaycasts` false lets the pointer pass through the subtree as if
// it were not there. Nested groups combine (alphas multiply, flags and), unless a
// group ignores its parents.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Starts a fresh combination here instead of inheriting the groups above.
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }

    /// Whether the groups on `go` and above it let it be used.
    static bool CombinedInteractable(const GameObject* go);
};

}  // namespace engine
