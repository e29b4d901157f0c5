// RemoteConfigData: the authored list of remote settings and their current typed
// values. Each entry has a key (also its name at the server), a type (BOOL, INT or
// STRING) and a default written as text; SetDefaultValue turns the defaults into the
// typed map the lookups read.
//
// What must stay true: a BOOL is "true" or "false" in any letter case with blanks
// around ignored; an INT is a 32-bit whole number; an entry whose default does not
// parse is left out of the map (its lookups give 0 or false and log an error); a
// STRING default is stored trimmed.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Fields.h"
#include "game/app/GameTypes.h"

namespace game {

enum class RemoteConfigType { BOOL = 0, INT = 1, STRING = 2 };

template <>
struct EnumNames<RemoteConfigType> {
    static constexpr std::string_view TYPE_NAME = "RemoteConfigType";
    static constexpr std::array<std::string_view, 3> NAMES = {"BOOL", "INT", "STRING"};
};

/// A typed value of the map.
using RemoteConfigValue = std::variant<bool, int, std::string>;

struct RemoteConfigEntry {
    std::string key;
    RemoteConfigType type = RemoteConfigType::STRING;
    std::string defaultValue;
    std::string value;

    /// INT: a non-empty 32-bit whole number; BOOL: "true" or "false"; STRING: always.
    bool IsValidDefaultValue() const;
    /// `text` read as this entry's type, or nothing.
    std::optional<RemoteConfigValue> Parse(const std::string& text) const;

    static void Describe(engine::Fields<RemoteConfigEntry>& f) {
        f.Add("key", &RemoteConfigEntry::key);
        f.Add("type", &RemoteConfigEntry::type);
        f.Add("defaultValue", &RemoteConfigEntry::defaultValue);
    }
};

struct RemoteConfigData {
    std::vector<RemoteConfigEntry> RemoteConfigList;
    std::map<std::string, RemoteConfigValue> RemoteConfigDict;

    /// Builds RemoteConfigDict from the defaults (see the header comment).
    void SetDefaultValue();
    /// The authoring check: the first entry with an empty key or default, or whose default
    /// does not parse, fails with its message; otherwise true and an empty message.
    static bool IsValidRemoteConfigList(const std::vector<RemoteConfigEntry>& list, std::string& message);
    /// A value's text as the lookups log it ("true", "3", "text").
    static std::string Text(const RemoteConfigValue& value);

    static void Describe(engine::Fields<RemoteConfigData>& f) {
        f.Add("RemoteConfigList", &RemoteConfigData::RemoteConfigList);
    }
};

}  // namespace game
