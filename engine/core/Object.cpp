/*
 * Hands out slots of the handle table and takes them back, chaining freed ones through nextFree so
 * that the last freed is reused first.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint32_t g_freeHead = 0;  // 0 = empty free list
size_t g_live = 0;
}  // namespace

ObjectId HandleTable::Acquire(Object* object) {
    auto& slots = Slots();
    uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    Slot& s = slots[index];
    s.object = object;
    ++g_live;
    return ObjectId{index, s.generation};
}

void HandleTable::Release(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    // A mismatch means this id was already released; going on would put the slot on the free list
    // twice.
    if (s.generation != id.generation) return;
    // Releasing {5, 1} leaves slot 5 at generation 2, so old handles miss and its next user gets
    // {5, 2}.
    s.object = nullptr;
    // Generations skip 0 so that "none" stays unique.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = g_freeHead;
    g_freeHead = id.index;
    --g_live;
}

size_t HandleTable::LiveCount() { return g_live; }

}  // namespace engine
