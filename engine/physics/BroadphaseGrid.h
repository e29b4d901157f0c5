// The broadphase: a uniform grid over the plane, unbounded because cells are found by
// hashing their integer coordinates. Boxes are added each step, then every pair of
// boxes that may touch is reported once.
//
// What must stay true:
// - Filters run cheapest first and before any box test: layer matrix, same group
//   (colliders of one object never pair), then box overlap. Each cell's boxes are
//   grouped by layer, so layers that do not collide (projectiles among projectiles)
//   are skipped a whole group at a time. Layer masks must be symmetric, as the
//   collision matrix is.
// - Each pair is reported exactly once, without a set of seen pairs: a pair is kept
//   only in the cell holding the lower-left corner of the two boxes' overlap.
// - Boxes spanning more than MAX_CELLS_PER_BOX cells (a screen-sized boundary) are
//   kept apart and tested against every box, so one huge box cannot flood the table.
// - Buffers keep their capacity between steps: a steady step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

/// Uniform hashed grid that finds the candidate pairs of a set of boxes.
class BroadphaseGrid {
public:
    /// About the size of a medium enemy: most projectiles sit in one cell, enemies in a few.
    static constexpr float DEFAULT_CELL_SIZE = 1.5f;
    /// Boxes covering more cells than this are tested against every box instead.
    static constexpr int64_t MAX_CELLS_PER_BOX = 64;

    /// A grid of square cells `cellSize` world units wide.
    explicit BroadphaseGrid(float cellSize = DEFAULT_CELL_SIZE);

    /// Forgets every box, keeping the buffers.
    void Clear();
    /// Adds a box on `layer` (0..31) that pairs only with layers in `collidesWith`.
    /// `id` is handed back in pairs; boxes of the same non-null `group` never pair.
    /// Boxes that are not finite are ignored.
    void Add(uint32_t id, const Aabb& box, int layer, uint32_t collidesWith, const void* group);
    /// Calls fn(idA, idB) once for every pair of added boxes that pass the filters and overlap.
    template <class Fn>
    void ForEachPair(Fn&& fn);

    /// Number of boxes added since the last Clear.
    size_t size() const { return _items.size(); }
    /// Width of a cell in world units.
    float cellSize() const { return _cellSize; }
    /// Number of occupied cells after the last ForEachPair.
    size_t cellCount() const { return _used.size(); }

private:
    struct Item {
        Aabb box;
        uint32_t layerBit;
        uint32_t collidesWith;
        const void* group;
        uint32_t id;
        int32_t cx0, cy0, cx1, cy1;  // cell range
        bool oversized;
    };
    struct Slot {
        uint64_t key = 0;
        uint32_t stamp = 0;  // slot is in use when equal to the grid's stamp
        uint32_t count = 0;
        uint32_t start = 0;
        uint32_t fill = 0;
        int32_t cx = 0, cy = 0;
    };

    void BuildCells();
    uint32_t FindOrInsert(int32_t cx, int32_t cy);
    int32_t CellOf(float v) const;
    static bool Passes(const Item& a, const Item& b) {
        return (a.collidesWith & b.layerBit) != 0 && (a.group == nullptr || a.group != b.group) &&
               a.box.Overlaps(b.box);
    }

    float _cellSize;
    float _invCellSize;
    std::vector<Item> _items;
    std::vector<uint32_t> _oversized;  // items tested against every item
    size_t _cellRefs = 0;              // cells covered by the regular items, with repeats
    std::vector<Slot> _slots;          // open-addressing table, a power of two long
    uint32_t _shift = 64;              // 64 - log2(table size), for Fibonacci hashing
    uint32_t _stamp = 0;
    std::vector<uint32_t> _used;       // slots in use this step, in first-use order
    std::vector<uint32_t> _refSlots;   // slot of each (item, cell), in insertion order
    std::vector<uint32_t> _cellItems;  // item indices, cell after cell, by layer within a cell
    std::vector<uint32_t> _byLayer;    // regular items in layer order
    uint32_t _layerCounts[33] = {};
};

template <class Fn>
void BroadphaseGrid::ForEachPair(Fn&& fn) {
    BuildCells();
    struct Run {
        uint32_t begin, end, layerBit, collidesWith;
    };
    Run runs[32];
    for (uint32_t slotIndex : _used) {
        const Slot& s = _slots[slotIndex];
        const uint32_t* cell = _cellItems.data() + s.start;
        // The cell's boxes arrive grouped by layer: find the groups.
        uint32_t runCount = 0;
        for (uint32_t k = 0; k < s.count; ++k) {
            const Item& it = _items[cell[k]];
            if (runCount == 0 || runs[runCount - 1].layerBit != it.layerBit) {
                runs[runCount++] = Run{k, k, it.layerBit, 0};
            }
            runs[runCount - 1].end = k + 1;
            runs[runCount - 1].collidesWith |= it.collidesWith;
        }
        for (uint32_t r1 = 0; r1 < runCount; ++r1) {
            for (uint32_t r2 = r1; r2 < runCount; ++r2) {
                if ((runs[r1].collidesWith & runs[r2].layerBit) == 0) continue;
                for (uint32_t a = runs[r1].begin; a < runs[r1].end; ++a) {
                    const Item& A = _items[cell[a]];
                    for (uint32_t b = r1 == r2 ? a + 1 : runs[r2].begin; b < runs[r2].end; ++b) {
                        const Item& B = _items[cell[b]];
                        if (!Passes(A, B)) continue;
                        // Only the cell of the overlap's lower-left corner reports the pair.
                        int32_t ownerX = A.cx0 > B.cx0 ? A.cx0 : B.cx0, ownerY = A.cy0 > B.cy0 ? A.cy0 : B.cy0;
                        if (ownerX != s.cx || ownerY != s.cy) continue;
                        fn(A.id, B.id);
                    }
                }
            }
        }
    }
    for (uint32_t i : _oversized) {
        const Item& A = _items[i];
        for (uint32_t j = 0; j < _items.size(); ++j) {
            const Item& B = _items[j];
            if (j == i || (B.oversized && j < i)) continue;
            if (Passes(A, B)) fn(A.id, B.id);
        }
    }
}

}  // namespace engine
