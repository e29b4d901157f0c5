// Why a preference store cannot keep what is written to it: the reason a write failed,
// or why a store holds values for the current run only. The game turns it into words for
// the player; the store itself only classifies what the operating system and the
// database said.
//
// What must stay true: NONE means a write that returned true is durable; every other
// value names a cause outside the program that can go away (space freed, permission
// given back, the other program closed), except DAMAGED, which is about the file itself.
#pragma once

#include <string_view>

namespace engine {

enum class StoreFault {
    /// Writes are kept.
    NONE,
    /// No space left on the device (or the store reached its size limit).
    FULL,
    /// The store file, its folder or the device may only be read.
    READ_ONLY,
    /// The program is not allowed to open the store file or its folder.
    DENIED,
    /// Another program holds the store.
    BUSY,
    /// The file is not a readable store.
    DAMAGED,
    /// Any other failure of the device or the database.
    FAILED,
};

/// A short lower-case description for logs and command-line messages.
constexpr std::string_view StoreFaultText(StoreFault fault) {
    switch (fault) {
        case StoreFault::NONE:
            return "no fault";
        case StoreFault::FULL:
            return "no space left on the device";
        case StoreFault::READ_ONLY:
            return "the store can only be read";
        case StoreFault::DENIED:
            return "access to the store or its folder is denied";
        case StoreFault::BUSY:
            return "another program holds the store";
        case StoreFault::DAMAGED:
            return "the file is not a readable store";
        case StoreFault::FAILED:
            break;
    }
    return "the device or the database failed";
}

}  // namespace engine
