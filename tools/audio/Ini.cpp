#include "Ini.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace audio {

// A line of 0 or an empty field is left out of the message. With all parts it reads "a.ini:3:
// mix.ceiling: unknown field".
void Fail(const std::string& path, int line, std::string_view field, std::string_view reason) {
    std::string message = path;
    if (line > 0) message += ":" + std::to_string(line);
    message += ": ";
    if (!field.empty()) message += std::string(field) + ": ";
    message += reason;
    throw Error(message);
}

namespace {

// The result is a view into the caller's text, so it must not outlive it. The casts are needed
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A comment starts at `#` or `;` that opens the line or follows whitespace.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == '#' || line[i] == ';') && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

}  // namespace

const IniEntry* IniSection::Find(std::string_view key) const {
    for (const IniEntry& e : entries) {
        if (e.key == key) {
            // The mark can be set through a const section because the field is mutable. Asking for
            // a key is enough to count as use, whatever the caller does with the value.
            e.used = true;
            return &e;
        }
    }
    return nullptr;
}

std::string IniSection::Label() const { return name.empty() ? kind : kind + " " + name; }

IniDocument IniDocument::Parse(std::string path, std::string_view text) {
    IniDocument doc;
    doc.path = std::move(path);
    int lineNo = 0;
    IniEntry* last = nullptr;
    size_t pos = 0;
    // The test is <= so that empty text, or text ending in a newline, gets one last empty pass.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Indentation is read from the raw line because Trim removes it. Blank and comment lines
        // leave `last` alone, so a value can continue after them.
        const bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // This test comes before the continuation test, so an indented line starting with '['
        // opens a section and never extends a value.
        if (line.front() == '[') {
            if (line.back() != ']') Fail(doc.path, lineNo, "", "a section header must end with ']'");
            std::vector<std::string> words = SplitWords(line.substr(1, line.size() - 2));
            if (words.empty() || words.size() > 2) {
                Fail(doc.path, lineNo, "", "a section header is [kind] or [kind name]");
            }
            IniSection section;
            section.kind = words[0];
            section.name = words.size() == 2 ? words[1] : "";
            section.line = lineNo;
            doc.sections.push_back(std::move(section));
            // Without this reset, an indented line right after the header would be appended to a
            // value of the previous section.
            last = nullptr;
        } else if (indented && last != nullptr) {
            // "notes = C4 D4" followed by an indented "E4" gives "C4 D4 E4". An '=' in the
            // continued line is plain text.
            last->value += " ";
            last->value += line;
        } else {
            // Only the first '=' splits the line; later ones stay in the value, which may also be
            // empty.
            size_t eq = line.find('=');
            if (eq == std::string_view::npos) Fail(doc.path, lineNo, "", "expected 'key = value'");
            std::string_view key = Trim(line.substr(0, eq));
            if (key.empty() || !std::all_of(key.begin(), key.end(), IsKeyChar)) {
                Fail(doc.path, lineNo, key, "a key is made of letters, digits, '_', '-' and '.'");
            }
            if (doc.sections.empty()) Fail(doc.path, lineNo, key, "a field must follow a [section] header");
            IniSection& section = doc.sections.back();
            // Keys must be unique within one section only; the same key may appear again in
            // another.
            for (const IniEntry& e : section.entries) {
                if (e.key == key) {
                    Fail(doc.path, lineNo, section.Label() + "." + std::string(key),
                         "given twice (first on line " + std::to_string(e.line) + ")");
                }
            }
            section.entries.push_back(IniEntry{std::string(key), std::string(Trim(line.substr(eq + 1))), lineNo});
            // Appending can move the entries in memory, so the pointer is taken afresh after each
            // one.
            last = &section.entries.back();
        }
        if (end == text.size()) break;
    }
    return doc;
}

IniDocument IniDocument::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, 0, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(path, text.str());
}

// The pointers refer into `sections`, so they hold only while the document lives and that vector
// is unchanged.
std::vector<const IniSection*> IniDocument::All(std::string_view kind) const {
    std::vector<const IniSection*> found;
    for (const IniSection& s : sections) {
        if (s.kind == kind) found.push_back(&s);
    }
    return found;
}

const IniSection* IniDocument::One(std::string_view kind) const {
    std::vector<const IniSection*> found = All(kind);
    if (found.size() > 1) {
        // The error points at the second section, the first one that is too many.
        Fail(path, found[1]->line, "", "only one [" + std::string(kind) + "] section is allowed");
    }
    return found.empty() ? nullptr : found[0];
}

void IniDocument::CheckAllUsed(const std::vector<std::string_view>& knownKinds) const {
    for (const IniSection& s : sections) {
        // The kind is tested before the fields, so a misspelled section is reported as such and
        // not through its first unread field.
        if (std::find(knownKinds.begin(), knownKinds.end(), s.kind) == knownKinds.end()) {
            std::string known;
            for (std::string_view k : knownKinds) known += (known.empty() ? "" : ", ") + std::string(k);
            Fail(path, s.line, "", "unknown section kind '" + s.kind + "' (expected " + known + ")");
        }
        for (const IniEntry& e : s.entries) {
            if (!e.used) Fail(path, e.line, s.Label() + "." + e.key, "unknown field");
        }
    }
}

std::optional<std::string> FieldReader::Text(std::string_view key) const {
    const IniEntry* e = _section.Find(key);
    if (e == nullptr) return std::nullopt;
    return e->value;
}

// Both bounds are inclusive, and a value outside them throws instead of being clamped. The
// fallback is returned without a range check.
double FieldReader::Number(std::string_view key, double fallback, double min, double max) const {
    const IniEntry* e = _section.Find(key);
    if (e == nullptr) return fallback;
    std::optional<double> v = ParseNumber(e->value);
    if (!v) Fail(key, "expected a number, got '" + e->value + "'");
    if (*v < min || *v > max) {
        std::ostringstream reason;
        reason << "must be between " << min << " and " << max << ", got " << e->value;
        Fail(key, reason.str());
    }
    return *v;
}

// Reading goes through Number, so "3.0" and "1e2" are accepted as 3 and 100, while "2.5" throws.
long FieldReader::Integer(std::string_view key, long fallback, long min, long max) const {
    double v = Number(key, static_cast<double>(fallback), static_cast<double>(min), static_cast<double>(max));
    if (v != std::floor(v)) Fail(key, "expected a whole number");
    return static_cast<long>(v);
}

void FieldReader::Fail(std::string_view key, std::string_view reason) const {
    const IniEntry* e = _section.Find(key);
    // An absent field has no line of its own, so the section header's line is used. The audio::
    // prefix is needed to reach the free function, which this member hides.
    audio::Fail(_doc.path, e ? e->line : _section.line, _section.Label() + "." + std::string(key), reason);
}

void FieldReader::FailSection(std::string_view reason) const {
    audio::Fail(_doc.path, _section.line, _section.Label(), reason);
}

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer test refuses trailing text such as "3dB", and isfinite refuses "inf" and "nan",
    // which from_chars would parse.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // After trailing whitespace the last pass finds no characters, and this test keeps an
        // empty word out of the list.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace audio
