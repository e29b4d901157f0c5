// RectMask2D: clips its object's subtree to the object's rectangle, for drawing
// and for the pointer alike (a hit outside the mask does not reach the elements it
// clips). Nested masks intersect. The clip is an axis-aligned rectangle handed to
// the backend, so masking costs nothing per pixel.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    void Awake() override;
};

}  // namespace engine
