// The saved record's field lists. Each record type names its stored fields once, in
// stored order, in a static member template that both the writer and the reader walk:
//
//   struct DroneInfo {
//       static constexpr std::string_view TYPE_NAME = "DroneInfo";
//       int32_t Id = 0; int32_t Level = 0; bool IsUnlock = false;
//       template <class Self, class V>
//       static void Fields(Self& self, V& visit) {
//           visit("Id", self.Id); visit("Level", self.Level); visit("IsUnlock", self.IsUnlock);
//       }
//   };
//
// `Self` is the record or a const record, so one list serves writing (const) and
// reading (mutable) without a second copy that could drift. Stored value types: bool,
// int32_t, int64_t, std::string, NamedEnum enums, records, std::vector of these
// (an array: a present element replaces it whole), AsList(vector) (a list: items are
// appended), and std::optional of these (no element while it holds nothing).
//
// What must stay true: field names are the element names of the stored document and
// are listed in declaration order; derived values are never listed.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

/// A record type of the saved record: has a TYPE_NAME and a Fields list.
template <class T>
concept StoredRecord = requires {
    T::TYPE_NAME;
}
&&std::is_class_v<T>;

/// Marks a vector field as a list: reading appends items to what it already holds.
template <class Vec>
struct ListOf {
    Vec& items;
};

/// Wraps a vector field of a Fields list as a list (see ListOf).
template <class T>
ListOf<std::vector<T>> AsList(std::vector<T>& v) {
    return {v};
}
template <class T>
ListOf<const std::vector<T>> AsList(const std::vector<T>& v) {
    return {v};
}

}  // namespace game
