/*
 * Sorts boxes into hashed grid cells so that pair finding compares only neighbours. Add records
 * each box with its cell range and sets very large ones aside; BuildCells then lays the regular
 * ones out in one flat array, cell after cell, which ForEachPair walks. Clear must come before the
 * next set of boxes, or the old ones stay in.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

BroadphaseGrid::BroadphaseGrid(float cellSize)
    : _cellSize(cellSize > 0.0f ? cellSize : DEFAULT_CELL_SIZE), _invCellSize(1.0f / _cellSize) {}

void BroadphaseGrid::Clear() {
    _items.clear();
    _oversized.clear();
    _cellRefs = 0;
}

int32_t BroadphaseGrid::CellOf(float v) const {
    // Far-off coordinates share the edge cells; the box test still separates them.
    // An inline floor: the library call would be a good part of the whole grid.
    float c = std::clamp(v * _invCellSize, -1.0e9f, 1.0e9f);
    // The cast truncates towards zero, so negatives need a correction: -0.5 becomes 0, then -1.
    auto i = static_cast<int32_t>(c);
    return i - (c < static_cast<float>(i) ? 1 : 0);
}

void BroadphaseGrid::Add(uint32_t id, const Aabb& box, int layer, uint32_t collidesWith, const void* group) {
    // Must come first: a shift by 32 or more, or casting NaN to an integer, is undefined.
    if (!box.IsFinite() || layer < 0 || layer >= 32) return;
    Item it;
    it.box = box;
    it.layerBit = 1u << layer;
    it.collidesWith = collidesWith;
    it.group = group;
    it.id = id;
    it.cx0 = CellOf(box.minX);
    it.cy0 = CellOf(box.minY);
    it.cx1 = CellOf(box.maxX);
    it.cy1 = CellOf(box.maxY);
    // Needs 64 bits, since clamped cells reach a billion either side of zero and one side's count
    // can exceed int32_t.
    int64_t span = (int64_t{it.cx1} - it.cx0 + 1) * (int64_t{it.cy1} - it.cy0 + 1);
    it.oversized = span > MAX_CELLS_PER_BOX;
    if (it.oversized) {
        _oversized.push_back(static_cast<uint32_t>(_items.size()));
    } else {
        _cellRefs += static_cast<size_t>(span);
    }
    _items.push_back(it);
}

uint32_t BroadphaseGrid::FindOrInsert(int32_t cx, int32_t cy) {
    // Casting through uint32_t stops a negative cy from sign-extending over the cx half.
    uint64_t key = (uint64_t{static_cast<uint32_t>(cx)} << 32) | static_cast<uint32_t>(cy);
    auto mask = static_cast<uint32_t>(_slots.size() - 1);
    auto i = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> _shift);
    for (;; i = (i + 1) & mask) {
        Slot& s = _slots[i];
        // An old stamp means an empty slot, so a new step need not wipe the table. Probing ends
        // because the table has free slots.
        if (s.stamp != _stamp) {
            s.key = key;
            s.stamp = _stamp;
            s.count = 0;
            s.cx = cx;
            s.cy = cy;
            _used.push_back(i);
            return i;
        }
        if (s.key == key) return i;
    }
}

void BroadphaseGrid::BuildCells() {
    _used.clear();
    // The table stays at most half full; it only grows, so a steady step reuses it.
    size_t want = 64;
    while (want < _cellRefs * 2) want *= 2;
    if (_slots.size() < want) {
        _slots.assign(want, Slot{});
        _shift = 64;
        // For 64 slots this loops six times and leaves 58, so the hash's top six bits pick the
        // slot.
        for (size_t n = want; n > 1; n >>= 1) --_shift;
        _stamp = 0;
    }
    if (++_stamp == 0) {  // wrapped: every stale stamp could look current
        for (Slot& s : _slots) s.stamp = 0;
        _stamp = 1;
    }
    // Items in layer order (a counting sort), so that every cell lists its boxes
    // grouped by layer.
    for (uint32_t& c : _layerCounts) c = 0;
    // Counting one place up makes the running sum give each layer's start: two items on layer 0
    // and one on layer 3 start at 0 and 2.
    for (const Item& it : _items)
        if (!it.oversized) ++_layerCounts[std::countr_zero(it.layerBit) + 1];
    for (int l = 1; l <= 32; ++l) _layerCounts[l] += _layerCounts[l - 1];
    _byLayer.resize(_layerCounts[32]);
    for (uint32_t i = 0; i < _items.size(); ++i) {
        const Item& it = _items[i];
        if (!it.oversized) _byLayer[_layerCounts[std::countr_zero(it.layerBit)]++] = i;
    }
    _refSlots.clear();
    for (uint32_t i : _byLayer) {
        const Item& it = _items[i];
        for (int32_t cy = it.cy0; cy <= it.cy1; ++cy) {
            for (int32_t cx = it.cx0; cx <= it.cx1; ++cx) {
                uint32_t s = FindOrInsert(cx, cy);
                ++_slots[s].count;
                _refSlots.push_back(s);
            }
        }
    }
    uint32_t start = 0;
    for (uint32_t s : _used) {
        _slots[s].start = start;
        _slots[s].fill = start;
        start += _slots[s].count;
    }
    _cellItems.resize(start);
    size_t ref = 0;
    for (uint32_t i : _byLayer) {
        const Item& it = _items[i];
        auto cells = static_cast<size_t>((int64_t{it.cx1} - it.cx0 + 1) * (int64_t{it.cy1} - it.cy0 + 1));
        // Replays _refSlots in the order it was filled, so both loops must visit items alike.
        for (size_t k = 0; k < cells; ++k) _cellItems[_slots[_refSlots[ref++]].fill++] = i;
    }
}

}  // namespace engine
