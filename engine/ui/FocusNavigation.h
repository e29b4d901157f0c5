// Focus navigation: how keys and game controllers move through an interface without
// a pointer. The elements that can take the focus are the live click targets a
// press at their centre would reach — nothing covers them (a dialog in front hides
// what is behind it), their groups are interactable and they lie on the screen — on
// canvases that allow key navigation (Canvas::keyNavigation). A direction goes to the
// nearest element on that side, preferring ones in line; Tab and Shift+Tab walk them
// in reading order (rows from the top, then left to right) and wrap around.
//
// What must stay true: PickFocus never returns the element it starts from, nor one
// behind it in the direction asked; with nothing on that side it returns -1.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FocusMove { Up, Down, Left, Right, Next, Previous };

struct FocusCandidate {
    GameObject* object = nullptr;
    /// Screen pixels, origin bottom-left of the game view.
    Rect rect;
};

/// Every element the focus may go to now, in reading order.
std::vector<FocusCandidate> FocusCandidates();
/// Sorts rectangles into reading order: rows from the top down, each left to right.
void SortReadingOrder(std::vector<FocusCandidate>& candidates);
/// The index in `rects` (in reading order) reached from `rects[from]` by `move`; -1 when
/// there is none.
/// `from` -1 (nothing focused) reaches the first in reading order for any move.
int PickFocus(const std::vector<Rect>& rects, int from, FocusMove move);

}  // namespace engine
