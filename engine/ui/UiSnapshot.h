// UiSnapshot: what the interface shows at one moment, as a test engine sees it —
// every visible interactive element and every visible text, each by its path of
// object names from its root canvas ("Main/TopBar/ButtonSetting"), its label and
// its rectangle in canvas pixels (720 × 1280, origin at the top-left).
//
// End-to-end tests drive the screens through it by name instead of by coordinates:
// `--ui-dump FRAME:FILE.json` writes a snapshot, and the input script's
// `click PATH` / `click-text TEXT` press and release at the centre of an element
// found in the snapshot of that frame.
//
// What must stay true:
// - Elements come in draw order (root canvases bottom first, then depth first), so
//   the last element of a path or label is the one drawn on top.
// - An element is listed only when it can be seen: active, not faded out by a canvas
//   group, not entirely clipped away by a mask, and on the screen.
// - `interactable` is true only when a press at the element's centre would reach
//   it now: usable (a Button that can be pressed) and not covered by something else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

struct UiElement {
    /// Object names from the root canvas down, joined by "/".
    std::string path;
    /// The visible label: the text itself, or a button's first visible text below it;
    /// rich-text tags removed.
    std::string text;
    /// Canvas pixels, origin top-left: x, y, width, height.
    Rect rect;
    bool interactable = false;
    /// True for an element that takes presses (a button), false for a plain text.
    bool clickable = false;
    /// The centre in screen pixels (origin bottom-left), where a click presses.
    Vector2 screenCentre{};
};

struct UiSnapshot {
    std::string screen;
    std::vector<UiElement> elements;

    /// The element with exactly this path (the topmost when several share it), or null.
    const UiElement* FindPath(std::string_view path) const;
    /// The first interactable element whose label is exactly `text`, or null.
    const UiElement* FindText(std::string_view text) const;
    /// {"screen": ..., "elements": [{"path", "text", "rect", "interactable"}, ...]}.
    std::string ToJson() const;
};

/// Walks the live root canvases; `screen` names the screen shown now.
UiSnapshot TakeUiSnapshot(std::string screen);

/// `text` without rich-text tags ("<color=#FF8700>level 25</color>" → "level 25").
std::string StripRichText(std::string_view text);

}  // namespace engine
