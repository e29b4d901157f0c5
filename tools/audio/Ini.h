// The small INI-like text format shared by effect recipes, music scores and the mix
// table: `[kind name]` sections holding `key = value` lines. Comments start with `#`
// or `;` at the start of a line, or with ` #` / ` ;` after a value (so `C#4` stays a
// note). An indented line continues the value above it.
// What must stay true: every error names the file, the line, the field and the reason,
// and a field nobody asked for is reported as unknown instead of silently ignored.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

/// A content or usage error whose message is ready for the user ("file:line: field: reason").
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws an Error naming the place, the field and the reason.
[[noreturn]] void Fail(const std::string& path, int line, std::string_view field, std::string_view reason);

/// One `key = value` line; `used` records that a reader asked for it.
struct IniEntry {
    std::string key;
    std::string value;
    int line = 0;
    mutable bool used = false;
};

/// One `[kind name]` section and its entries in file order.
struct IniSection {
    std::string kind;
    std::string name;
    int line = 0;
    std::vector<IniEntry> entries;

    /// The entry with this key, marked as used, or null.
    const IniEntry* Find(std::string_view key) const;
    /// A readable label for messages: "kind" or "kind name".
    std::string Label() const;
};

/// A parsed file: its path (for messages) and its sections.
struct IniDocument {
    std::string path;
    std::vector<IniSection> sections;

    /// Parses text; throws Error on a malformed line or a repeated key.
    static IniDocument Parse(std::string path, std::string_view text);
    /// Reads and parses a file; throws Error when it cannot be read.
    static IniDocument Load(const std::string& path);

    /// Sections of one kind, in file order.
    std::vector<const IniSection*> All(std::string_view kind) const;
    /// The single section of a kind, or null; throws when there are several.
    const IniSection* One(std::string_view kind) const;
    /// Throws for the first entry no reader asked for, or for a section of an unknown kind.
    void CheckAllUsed(const std::vector<std::string_view>& knownKinds) const;
};

/// Typed access to one section's fields with errors that name the field.
class FieldReader {
public:
    FieldReader(const IniDocument& doc, const IniSection& section) : _doc(doc), _section(section) {}

    /// The raw text, if present.
    std::optional<std::string> Text(std::string_view key) const;
    /// A number within [min, max], or `fallback` when absent.
    double Number(std::string_view key, double fallback, double min, double max) const;
    /// An integer within [min, max], or `fallback` when absent.
    long Integer(std::string_view key, long fallback, long min, long max) const;
    /// True when the key is present.
    bool Has(std::string_view key) const { return _section.Find(key) != nullptr; }
    /// Throws an Error about this field.
    [[noreturn]] void Fail(std::string_view key, std::string_view reason) const;
    /// Throws an Error about the section itself.
    [[noreturn]] void FailSection(std::string_view reason) const;

    const IniDocument& doc() const { return _doc; }
    const IniSection& section() const { return _section; }

private:
    const IniDocument& _doc;
    const IniSection& _section;
};

/// Parses a whole string as a number; nullopt when it is not one.
std::optional<double> ParseNumber(std::string_view text);
/// Splits on runs of whitespace.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace audio
