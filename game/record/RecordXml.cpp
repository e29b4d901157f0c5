#include "game/record/RecordXml.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <pugixml.hpp>
#include <type_traits>

namespace game {
namespace {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};
// Named only by static_asserts of branches that are never instantiated, which clang
// counts as unused.
template <class>
[[maybe_unused]] constexpr bool ALWAYS_FALSE = false;

constexpr std::string_view XSI = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view XSD = "http://www.w3.org/2001/XMLSchema";

/// Element name of one item of an array of T.
template <class T>
constexpr std::string_view ItemName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (NamedEnum<T>)
        return EnumNames<T>::TYPE_NAME;
    else if constexpr (StoredRecord<T>)
        return T::TYPE_NAME;
    else
        static_assert(ALWAYS_FALSE<T>, "not a stored value type");
}

// ---------------------------------------------------------------------------------
// Writing: a straight walk that appends to one string. A DOM would only be built to
// be thrown away, and the save runs on the main thread at every save point.

class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    void Document(const DataGame& record) {
        _out += "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<";
        _out += DataGame::TYPE_NAME;
        _out += " xmlns:xsi=\"";
        _out += XSI;
        _out += "\" xmlns:xsd=\"";
        _out += XSD;
        _out += "\">\n";
        ++_depth;
        DataGame::Fields(record, *this);
        --_depth;
        _out += "</";
        _out += DataGame::TYPE_NAME;
        _out += ">\n";
    }

    template <class T>
    void operator()(std::string_view name, const T& value) {
        Value(name, value);
    }
    template <class Vec>
    void operator()(std::string_view name, ListOf<Vec> list) {
        Value(name, list.items);
    }

private:
    template <class T>
    void Value(std::string_view name, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            Leaf(name, value ? "true" : "false");
        } else if constexpr (std::is_enum_v<T>) {
            const std::string_view text = EnumName(value);
            if (!text.empty())
                Leaf(name, text);
            else
                Number(name, static_cast<int64_t>(value));  // an unnamed value is kept as its number
        } else if constexpr (std::is_integral_v<T>) {
            Number(name, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Leaf(name, value);
        } else if constexpr (IsOptional<T>::value) {
            if (value) Value(name, *value);
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            if (value.empty()) return Empty(name);
            Open(name);
            for (const auto& item : value) Value(ItemName<E>(), static_cast<const E&>(item));
            Close(name);
        } else if constexpr (StoredRecord<T>) {
            Open(name);
            T::Fields(value, *this);
            Close(name);
        } else {
            static_assert(ALWAYS_FALSE<T>, "not a stored value type");
        }
    }

    void Indent() { _out.append(static_cast<size_t>(_depth) * 2, ' '); }
    void Open(std::string_view name) {
        Indent();
        _out += '<';
        _out += name;
        _out += ">\n";
        ++_depth;
    }
    void Close(std::string_view name) {
        --_depth;
        Indent();
        _out += "</";
        _out += name;
        _out += ">\n";
    }
    void Empty(std::string_view name) {
        Indent();
        _out += '<';
        _out += name;
        _out += " />\n";
    }
    void Leaf(std::string_view name, std::string_view text) {
        if (text.empty()) return Empty(name);
        Indent();
        _out += '<';
        _out += name;
        _out += '>';
        Escaped(text);
        _out += "</";
        _out += name;
        _out += ">\n";
    }
    template <class I>
    void Number(std::string_view name, I value) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        Leaf(name, std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
    // The text as XML character data that every conforming reader accepts: markup
    // characters as entities, \r as a reference (readers fold a raw one into \n), and
    // each byte that is not valid UTF-8 or a character XML forbids (other control
    // characters, U+FFFE, U+FFFF) as U+FFFD, so one bad string never costs the record.
    void Escaped(std::string_view text) {
        static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
        while (!text.empty()) {
            // Copy the run of plain characters whole; only the rare other one is spelt out.
            size_t run = 0;
            while (run < text.size() && IsPlain(text[run])) ++run;
            _out.append(text.data(), run);
            text.remove_prefix(run);
            if (text.empty()) return;
            const auto c = static_cast<unsigned char>(text[0]);
            if (c >= 0x80) {
                const auto [length, allowed] = Sequence(text);
                _out.append(allowed ? text.substr(0, length) : REPLACEMENT);
                text.remove_prefix(length);
                continue;
            }
            switch (c) {
                case '&':
                    _out += "&amp;";
                    break;
                case '<':
                    _out += "&lt;";
                    break;
                case '>':
                    _out += "&gt;";
                    break;
                case '\r':
                    _out += "&#xD;";
                    break;
                default:
                    _out += REPLACEMENT;  // a control character XML does not allow
            }
            text.remove_prefix(1);
        }
    }
    static bool IsPlain(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && c != '&' && c != '<' && c != '>' && (u >= 0x20 || c == '\n' || c == '\t');
    }
    struct Encoded {
        size_t length;
        bool allowed;
    };
    /// The UTF-8 sequence that starts `text` (whose first byte is 0x80 or above): its
    /// length and whether it is a character XML allows; a byte that starts no
    /// well-formed sequence is one byte, not allowed.
    static Encoded Sequence(std::string_view text) {
        const auto at = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
        const auto continuation = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
        const unsigned lead = at(0);
        if (lead >= 0xC2 && lead <= 0xDF && continuation(at(1))) return {2, true};
        if (lead >= 0xE0 && lead <= 0xEF) {
            // E0 excludes overlong forms, ED the UTF-16 surrogates.
            const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
            if (continuation(at(1), lo, hi) && continuation(at(2)))
                return {3, !(lead == 0xEF && at(1) == 0xBF && at(2) >= 0xBE)};  // not U+FFFE, U+FFFF
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
            if (continuation(at(1), lo, hi) && continuation(at(2)) && continuation(at(3))) return {4, true};
        }
        return {1, false};
    }

    std::string& _out;
    int _depth = 0;
};

// ---------------------------------------------------------------------------------
// Reading.

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Quoted(std::string_view s) {
    constexpr size_t MAX = 40;
    std::string q = "\"";
    q += s.substr(0, MAX);
    if (s.size() > MAX) q += "...";
    return q + "\"";
}

bool IsNil(pugi::xml_node node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if ((name == "nil" || (name.size() > 4 && name.substr(name.size() - 4) == ":nil")) && Trim(a.value()) == "true")
            return true;
    }
    return false;
}

class Reader {
public:
    explicit Reader(std::vector<RecordProblem>& problems) : _problems(problems) { _path.reserve(96); }

    template <class R>
    void Record(pugi::xml_node node, R& record, std::string_view name) {
        const size_t mark = _path.size();
        if (!_path.empty()) _path += '.';
        _path += name;
        Fields(node, record);
        _path.resize(mark);
    }

    /// One field's element, found by name; `append` for lists.
    template <class T>
    void Field(std::string_view name, pugi::xml_node node, T& value, bool append) {
        const size_t mark = _path.size();
        _path += '.';
        _path += name;
        if constexpr (IsVector<T>::value)
            Array(node, value, append);
        else
            Value(node, value);
        _path.resize(mark);
    }

private:
    template <class R>
    struct Match {
        Reader& reader;
        pugi::xml_node node;
        std::string_view name;
        bool matched = false;

        template <class T>
        void operator()(std::string_view field, T& value) {
            if (!matched && field == name) {
                matched = true;
                reader.Field(field, node, value, false);
            }
        }
        template <class Vec>
        void operator()(std::string_view field, ListOf<Vec> list) {
            if (!matched && field == name) {
                matched = true;
                reader.Field(field, node, list.items, true);
            }
        }
    };

    template <class R>
    void Fields(pugi::xml_node node, R& record) {
        // Document order, so a repeated element wins over an earlier one; elements
        // no field claims (older or newer records) are skipped.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Match<R> match{*this, child, child.name()};
            R::Fields(record, match);
        }
    }

    template <class T>
    void Value(pugi::xml_node node, T& value) {
        if constexpr (IsOptional<T>::value) {
            if (IsNil(node)) {
                value.reset();
                return;
            }
            typename IsOptional<T>::Value inner{};
            if constexpr (IsVector<typename IsOptional<T>::Value>::value)
                Array(node, inner, false);
            else
                Value(node, inner);
            value = std::move(inner);
        } else if (IsNil(node)) {
            return;  // a null value keeps the default
        } else if constexpr (std::is_same_v<T, bool>) {
            const std::string_view text = Trim(node.text().get());
            if (text == "true" || text == "1")
                value = true;
            else if (text == "false" || text == "0")
                value = false;
            else
                Problem("expected true or false, got " + Quoted(text));
        } else if constexpr (std::is_enum_v<T>) {
            const std::string_view text = Trim(node.text().get());
            if (auto parsed = ParseEnum<T>(text)) {
                value = *parsed;
            } else if (int32_t number = 0; ParseInteger(text, number) == std::errc()) {
                value = static_cast<T>(number);
            } else {
                Problem("expected a " + std::string(EnumNames<T>::TYPE_NAME) + " name, got " + Quoted(text));
            }
        } else if constexpr (std::is_integral_v<T>) {
            const std::string_view text = Trim(node.text().get());
            T number{};
            const std::errc ec = ParseInteger(text, number);
            if (ec == std::errc())
                value = number;
            else if (ec == std::errc::result_out_of_range)
                Problem(Quoted(text) + " is out of range for a " + std::to_string(sizeof(T) * 8) + "-bit whole number");
            else
                Problem("expected a whole number, got " + Quoted(text));
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = node.text().get();
        } else if constexpr (StoredRecord<T>) {
            Fields(node, value);
        } else {
            static_assert(ALWAYS_FALSE<T>, "not a stored value type");
        }
    }

    template <class T>
    void Array(pugi::xml_node node, std::vector<T>& items, bool append) {
        if (IsNil(node)) return;
        std::vector<T> read;
        if (append) read = std::move(items);
        const size_t mark = _path.size();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || child.name() != ItemName<T>()) continue;
            T item{};
            _path += '[';
            _path += std::to_string(read.size());
            _path += ']';
            Value(child, item);
            _path.resize(mark);
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }

    template <class I>
    static std::errc ParseInteger(std::string_view text, I& out) {
        if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
        if (text.empty()) return std::errc::invalid_argument;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end != text.data() + text.size()) return std::errc::invalid_argument;
        return ec;
    }

    void Problem(std::string reason) { _problems.push_back({_path, std::move(reason)}); }

    std::vector<RecordProblem>& _problems;
    std::string _path;
};

std::string Position(std::string_view text, ptrdiff_t offset) {
    int line = 1, column = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string RecordXml::Write(const DataGame& record) {
    std::string out;
    Write(record, out);
    return out;
}

void RecordXml::Write(const DataGame& record, std::string& out) {
    out.clear();
    Writer(out).Document(record);
}

RecordReadResult RecordXml::Read(std::string_view text) {
    RecordReadResult result;
    pugi::xml_document doc;
    // The declaration names utf-16 (the form the record has always had); the text
    // itself is whatever the store holds, so the encoding is found from the bytes.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (parsed.status == pugi::status_no_document_element) {
        result.Error = "the text holds no element";
        return result;
    }
    if (!parsed) {
        result.Error =
            std::string("not an XML document: ") + parsed.description() + " at " + Position(text, parsed.offset);
        return result;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        result.Error = "the text holds no element";
        return result;
    }
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            result.Error = "more than one root element (a second <" + std::string(n.name()) + ">)";
            return result;
        }
    }
    if (std::string_view(root.name()) != DataGame::TYPE_NAME) {
        result.Error = "the root element is <" + std::string(root.name()) + ">, not <DataGame>";
        return result;
    }
    DataGame record;
    Reader(result.Problems).Record(root, record, DataGame::TYPE_NAME);
    result.Record = std::move(record);
    return result;
}

}  // namespace game
