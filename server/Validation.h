// Validation: the checks every value from a player passes before the server stores
// it. A request is accepted whole or refused whole with the first reason found; the
// reason names the field so the operator's log and the game's log say what was wrong.
//
// What must stay true: nothing outside these bounds reaches the database — names of
// 1 to NAME_MAX_BYTES bytes of printable UTF-8 without control characters, a country
// of two lower-case letters (or none), a level within the campaign (0 to
// CAMPAIGN_STAGES - 1), stars at most the campaign's maximum (CAMPAIGN_STAGES ×
// STARS_PER_STAGE), VIP tiers within VIP_TIER_MAX, and no negative count.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/Store.h"

namespace server {

/// Stages of the campaign.
constexpr int CAMPAIGN_STAGES = 50;
/// Mission stars a stage can give (three missions in each of three modes).
constexpr int STARS_PER_STAGE = 9;
/// Highest VIP tier a row may carry.
constexpr int VIP_TIER_MAX = 20;
/// Longest display name, in bytes.
constexpr size_t NAME_MAX_BYTES = 32;
/// Largest endless score a row may carry (enemies destroyed in one run).
constexpr int64_t ENDLESS_MAX = 10'000'000;
/// Most rows a ranking table request may ask for.
constexpr int RANK_LIMIT_MAX = 100;

/// A form, field name to value.
using Form = std::map<std::string, std::string>;

/// Most fields one form may carry.
constexpr size_t FORM_FIELDS_MAX = 32;

/// Decodes an application/x-www-form-urlencoded body; false and `reason` for a bad
/// escape, a field given twice or more than FORM_FIELDS_MAX fields.
bool ParseForm(const std::string& body, Form& out, std::string& reason);
/// The display name, trimmed, or the reason it is refused.
std::optional<std::string> CheckName(const std::string& name, std::string& reason);
/// True for "" or two lower-case ASCII letters.
bool IsCountryCode(const std::string& code);
/// A whole decimal number within [lo, hi], or nothing.
std::optional<int64_t> ParseBounded(const std::string& text, int64_t lo, int64_t hi);

/// The ranking row of an updateInfo form ("data[name]", "data[country]", ...), checked;
/// the ids are the caller's to fill from the account. Nothing and `reason` when refused.
std::optional<RankRow> ReadRankForm(const Form& form, std::string& reason);

}  // namespace server
