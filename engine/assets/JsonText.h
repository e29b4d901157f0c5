// Content text parsed as JSON. Every failure of the JSON library — a syntax error, and
// also a number too large for a double ("1e400"), which the library reports as a range
// error rather than a parse error — becomes a reason for the content's problem list,
// never an exception that escapes a loader.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Parses `text` into `out` (nlohmann::json or ordered_json); false with `reason` ("parse
/// error at line 3, column 5: ...", "number overflow parsing '1e400'") when it is not JSON
/// the game can hold.
template <class Json>
bool ParseJsonText(std::string_view text, Json& out, std::string& reason) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        const std::string what = e.what();
        const size_t close = what.find("] ");
        reason = close == std::string::npos ? what : what.substr(close + 2);
        return false;
    }
}

}  // namespace engine
