// The saved record's stored document: DataGame as one indented XML string, written and
// read by walking each record type's Fields list (RecordFields.h).
//
// The document: the declaration `<?xml version="1.0" encoding="utf-16"?>`; the root
// element DataGame carrying the xsi and xsd namespace declarations; one element per
// stored field in list order, named as the field; bool "true"/"false"; integers in
// decimal; enums by enumerator name; records as nested elements; arrays and lists as a
// wrapper named as the field with one item per entry, record items named by their type
// (`Part`, `StageInfo`, ...), int items `int`, bool items `boolean`; an empty string or
// array as an empty element; an absent optional as no element.
//
// Reading is lenient: children in any order, unknown elements skipped, absent fields
// left at their defaults, a present array replaces the default whole, list items are
// appended. A value that cannot be read keeps its default and is reported as a problem
// naming the field and the reason; only text that is not a DataGame document at all
// fails the read.
//
// What must stay true: Write is deterministic (the same record gives the same bytes) and
// always gives a well-formed document, and Read(Write(r)) == r for every record whose
// strings are valid text. In other strings each byte that is not valid UTF-8, and each
// character XML forbids (control characters but tab, line feed and carriage return;
// U+FFFE and U+FFFF), is written as U+FFFD, so the next read still succeeds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/record/DataGame.h"

namespace game {

/// A value of a stored record that could not be read.
struct RecordProblem {
    /// Where: "DataGame.PlayerProfile.ShipParts[2].Level".
    std::string Field;
    /// Why: "expected a whole number, got \"abc\"".
    std::string Reason;
};

/// What reading a stored document gave.
struct RecordReadResult {
    /// The record; nothing when the text is not a DataGame document.
    std::optional<DataGame> Record;
    /// Values that kept their defaults because they could not be read.
    std::vector<RecordProblem> Problems;
    /// Why the text is not a record document (empty when Record is set).
    std::string Error;
};

class RecordXml {
public:
    /// The stored document of `record`.
    static std::string Write(const DataGame& record);
    /// Writes the document into `out`, replacing its contents and reusing its capacity.
    static void Write(const DataGame& record, std::string& out);
    /// Reads a stored document.
    static RecordReadResult Read(std::string_view text);
};

}  // namespace game
