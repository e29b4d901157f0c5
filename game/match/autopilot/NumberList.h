// NumberList: the lists of whole numbers the headless runners take on their command
// lines ("3", "1-3", "1,2,5"; ranges inclusive), read strictly: a list that is empty,
// ends with a comma, holds something that is not a number or a range, or leaves the
// allowed bounds is refused with the reason.
#pragma once

#include <string>
#include <vector>

namespace game {

/// Reads `text` into `out` (in the order written), every number within [lo, hi]; on a
/// bad list returns false and says why in `why`.
bool ParseNumberList(const std::string& text, long long lo, long long hi, std::vector<long long>& out,
                     std::string& why);

}  // namespace game
