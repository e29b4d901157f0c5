// ReplayGrid: positions on the 9:16 game view as whole numbers, 0 to
// ReplayEvent::VIEW_GRID across each side, origin bottom-left — the form a replay keeps
// pointer positions in, so that it does not depend on the size of the window it was
// played in. The match maps a touch to the world through the same grid (SnapViewport),
// which makes a position that went through the grid land on the same world point in any
// window and headless.
//
// What must stay true: ToGrid(ToScreen(g)) == g for every grid point of the view;
// SnapViewport of a screen position's viewport point equals the grid point ToGrid gives.
#pragma once

#include "engine/math/Vector.h"

namespace game {

struct GridPoint {
    int X = 0, Y = 0;
    bool operator==(const GridPoint&) const = default;
};

class ReplayGrid {
public:
    /// The grid of the view as the camera letterboxes it in a screen of this size.
    static ReplayGrid ForScreen(int width, int height);
    GridPoint ToGrid(engine::Vector2 screen) const;
    engine::Vector2 ToScreen(GridPoint grid) const;
    /// A viewport coordinate (0 to 1) on the grid.
    static float SnapViewport(float viewport);
    /// A stick axis (-1 to 1) and back.
    static int StickToGrid(float axis);
    static float StickFromGrid(int grid);

private:
    float _x = 0, _y = 0, _width = 1, _height = 1;  // the view in screen pixels
};

}  // namespace game
