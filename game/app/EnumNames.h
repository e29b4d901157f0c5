// Names of enumerators as the saved record writes them ("KILL_ENEMY", "UNDAMAGED").
// An enum that is stored in the record specialises EnumNames with its type name and
// one name per enumerator, in value order starting at 0.
//
// What must stay true: NAMES[i] is the name of the enumerator whose value is i, spelt
// exactly as the enumerator, so that a stored record reads back to the same value.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

/// Specialise for every stored enum: `TYPE_NAME` and `NAMES` (a std::array of names).
template <class E>
struct EnumNames;

/// True when E has stored names.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::TYPE_NAME;
    EnumNames<E>::NAMES;
};

/// The stored name of `value`; empty for a value outside the named range.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<long long>(value);
    const auto& names = EnumNames<E>::NAMES;
    return i >= 0 && i < static_cast<long long>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

/// The enumerator stored as `name` (exact match), or nothing.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::NAMES;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace game
