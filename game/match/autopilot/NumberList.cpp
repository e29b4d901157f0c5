#include "game/match/autopilot/NumberList.h"

#include <sstream>

#include "engine/Runner.h"

namespace game {

bool ParseNumberList(const std::string& text, long long lo, long long hi, std::vector<long long>& out,
                     std::string& why) {
    out.clear();
    if (text.empty() || text.back() == ',') {
        why = "'" + text + "' ends without a number";
        return false;
    }
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        long long a = 0, b = 0;
        const size_t dash = item.find('-', 1);
        const bool range = dash != std::string::npos;
        if (!engine::ParseInt(range ? item.substr(0, dash) : item, a) ||
            (range && !engine::ParseInt(item.substr(dash + 1), b))) {
            why = "'" + item + "' is not a whole number or a range like 1-3";
            return false;
        }
        if (!range) b = a;
        if (a > b || a < lo || b > hi) {
            why = "'" + item + "' is outside " + std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        }
        for (long long v = a; v <= b; ++v) out.push_back(v);
    }
    if (out.empty()) {
        why = "the list is empty";
        return false;
    }
    return true;
}

}  // namespace game
