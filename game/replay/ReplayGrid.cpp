#include "game/replay/ReplayGrid.h"

#include <algorithm>
#include <cmath>

#include "game/match/CameraController.h"
#include "game/replay/Replay.h"

namespace game {

namespace {
constexpr float GRID = static_cast<float>(ReplayEvent::VIEW_GRID);
}

ReplayGrid ReplayGrid::ForScreen(int width, int height) {
    const engine::Rect r = CameraController::ViewRect(width, height);
    ReplayGrid g;
    const auto w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
    // As Camera::pixelRect computes it, so a touch maps as the camera maps it.
    g._x = r.x * w;
    g._y = r.y * h;
    g._width = std::max(1e-3f, r.width * w);
    g._height = std::max(1e-3f, r.height * h);
    return g;
}

GridPoint ReplayGrid::ToGrid(engine::Vector2 screen) const {
    return GridPoint{static_cast<int>(std::lround((screen.x - _x) / _width * GRID)),
                     static_cast<int>(std::lround((screen.y - _y) / _height * GRID))};
}

engine::Vector2 ReplayGrid::ToScreen(GridPoint grid) const {
    return {_x + static_cast<float>(grid.X) / GRID * _width, _y + static_cast<float>(grid.Y) / GRID * _height};
}

float ReplayGrid::SnapViewport(float viewport) { return std::round(viewport * GRID) / GRID; }

int ReplayGrid::StickToGrid(float axis) { return static_cast<int>(std::lround(std::clamp(axis, -1.0f, 1.0f) * GRID)); }

float ReplayGrid::StickFromGrid(int grid) { return static_cast<float>(grid) / GRID; }

}  // namespace game
