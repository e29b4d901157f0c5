#include "game/record/Profile.h"

namespace game {

std::vector<Part> Profile::FreshParts(PartType type, int32_t count) {
    std::vector<Part> parts;
    parts.reserve(static_cast<size_t>(count));
    for (int32_t id = 0; id < count; ++id) parts.emplace_back(type, id, id <= 1);
    return parts;
}

std::vector<DroneInfo> Profile::FreshDrones() {
    std::vector<DroneInfo> drones;
    drones.reserve(DRONE_COUNT);
    for (int32_t id = 0; id < DRONE_COUNT; ++id) drones.emplace_back(id, id == 0);
    return drones;
}

std::vector<Card> Profile::FreshCards() {
    std::vector<Card> cards;
    cards.reserve(CARD_COUNT);
    for (int32_t id = 0; id < CARD_COUNT; ++id) cards.emplace_back(id);
    return cards;
}

}  // namespace game
