#include "engine/assets/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* EXPECT_VECTOR2 = "expected [x, y] or {\"x\": x, \"y\": y}";
constexpr const char* EXPECT_VECTOR3 = "expected [x, y], [x, y, z] or {\"x\": x, \"y\": y, \"z\": z}";
constexpr const char* EXPECT_COLOR = "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] from 0 to 1";
constexpr const char* EXPECT_RECT = "expected [x, y, width, height]";
constexpr const char* BEYOND_FLOAT = "a number beyond the range of a float (about 3.4e38 either way)";

// True when `j`, or a number directly inside it, is too large for a float: stored, it
// would turn into infinity and poison every position and time computed from it.
bool BeyondFloat(const json& j) {
    auto huge = [](const json& v) {
        return v.is_number_float() && std::fabs(v.get<double>()) > std::numeric_limits<float>::max();
    };
    if (huge(j)) return true;
    if (j.is_array() || j.is_object())
        for (const json& v : j)
            if (huge(v)) return true;
    return false;
}

// A bound of a field's range as messages show it: whole numbers without a fraction.
std::string BoundText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// Numbers of a JSON array of exactly `min`..`max` numbers.
bool ReadNumbers(const json& j, float* out, size_t min, size_t max) {
    // On failure `out` may already hold some numbers, so callers pass a local buffer and copy it
    // on success. Slots past the end of the array keep what the caller put there: [1, 2] read for
    // a Vector3 leaves z at 0.
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// {"x": .., "y": .., "z": ..}: x and y required, z allowed when `withZ`.
bool ReadXYZ(const json& j, float* out, bool withZ) {
    if (!j.is_object()) return false;
    for (const auto& [key, value] : j.items()) {
        // An unknown key maps to -1 and fails the whole value, and so does "z" when reading a
        // Vector2. A misspelt axis is thus reported instead of being dropped.
        int axis = key == "x" ? 0 : key == "y" ? 1 : (key == "z" && withZ) ? 2 : -1;
        if (axis < 0 || !value.is_number()) return false;
        out[axis] = value.get<float>();
    }
    // The loop accepts an object with too few members, so {"x": 1} is turned down here.
    return j.contains("x") && j.contains("y");
}

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Seven characters are '#' and three byte pairs, nine add a pair for alpha. With seven,
        // alpha stays at the 1 set below.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {0, 0, 0, 1};
        // Pair i sits at characters 1 + 2i and 2 + 2i, giving three rounds for size 7 and four for
        // size 9. In "#FF8000" the second pair "80" is 8 * 16 + 0 = 128, stored as 128 / 255,
        // about 0.502.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    float c[4] = {0, 0, 0, 1};
    if (!ReadNumbers(j, c, 3, 4)) return false;
    for (float v : c)
        if (v < 0.0f || v > 1.0f) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// The range of an integer of `bytes` bytes, as text for messages.
std::string RangeText(int bytes, bool isSigned) {
    // These limits must match the ones in StoreInteger, or the message would name a range that is
    // not the one enforced. One byte gives "-128 to 127" or "0 to 255". Eight bytes are handled
    // apart because shifting a 64-bit one by 64 is undefined.
    int bits = bytes * 8;
    if (isSigned) {
        int64_t lo = bits >= 64 ? std::numeric_limits<int64_t>::min() : -(int64_t{1} << (bits - 1));
        int64_t hi = bits >= 64 ? std::numeric_limits<int64_t>::max() : (int64_t{1} << (bits - 1)) - 1;
        return std::to_string(lo) + " to " + std::to_string(hi);
    }
    uint64_t hi = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
    return "0 to " + std::to_string(hi);
}

// Stores an integer JSON value into storage of `bytes` bytes; false when out of range.
bool StoreInteger(const json& j, void* dst, int bytes, bool isSigned) {
    int bits = bytes * 8;
    uint64_t raw = 0;
    if (isSigned) {
        int64_t lo = bits >= 64 ? std::numeric_limits<int64_t>::min() : -(int64_t{1} << (bits - 1));
        int64_t hi = bits >= 64 ? std::numeric_limits<int64_t>::max() : (int64_t{1} << (bits - 1)) - 1;
        int64_t v = 0;
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(hi)) return false;
            v = static_cast<int64_t>(u);
        } else {
            v = j.get<int64_t>();
        }
        if (v < lo || v > hi) return false;
        raw = static_cast<uint64_t>(v);
    } else {
        uint64_t hi = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
        if (j.is_number_unsigned()) {
            raw = j.get<uint64_t>();
        } else {
            int64_t v = j.get<int64_t>();
            if (v < 0) return false;
            raw = static_cast<uint64_t>(v);
        }
        if (raw > hi) return false;
    }
    // Little and big endian alike: narrow through the exact-width types.
    switch (bytes) {
        case 1: {
            auto v = static_cast<uint8_t>(raw);
            std::memcpy(dst, &v, 1);
            break;
        }
        case 2: {
            auto v = static_cast<uint16_t>(raw);
            std::memcpy(dst, &v, 2);
            break;
        }
        case 4: {
            auto v = static_cast<uint32_t>(raw);
            std::memcpy(dst, &v, 4);
            break;
        }
        default:
            std::memcpy(dst, &raw, 8);
            break;
    }
    return true;
}

}  // namespace

// Returning false lets callers report and leave in one statement. Without an error function the
// problem shows in the return value alone.
bool FieldReader::Fail(const std::string& field, const std::string& reason) {
    if (_error) _error(field, reason);
    return false;
}

bool FieldReader::Read(const TypeDesc& type, void* value, const json& j, const std::string& field) {
    if (type.kind != ValueKind::Record) OnReplace(field);
    switch (type.kind) {
        case ValueKind::Float:
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Rect:
            if (BeyondFloat(j)) return Fail(field, BEYOND_FLOAT);
            break;
        default:
            break;
    }
    switch (type.kind) {
        case ValueKind::Bool:
            if (!j.is_boolean()) return Fail(field, "expected true or false");
            *static_cast<bool*>(value) = j.get<bool>();
            return true;
        case ValueKind::Int:
            return ReadInteger(type, value, j, field);
        case ValueKind::Float:
            if (!j.is_number()) return Fail(field, "expected a number");
            *static_cast<float*>(value) = j.get<float>();
            return true;
        case ValueKind::Double:
            if (!j.is_number()) return Fail(field, "expected a number");
            *static_cast<double*>(value) = j.get<double>();
            return true;
        case ValueKind::String:
            if (!j.is_string()) return Fail(field, "expected a string");
            *static_cast<std::string*>(value) = j.get<std::string>();
            return true;
        case ValueKind::Vector2: {
            float v[2] = {0, 0};
            if (!ReadNumbers(j, v, 2, 2) && !ReadXYZ(j, v, false)) return Fail(field, EXPECT_VECTOR2);
            *static_cast<Vector2*>(value) = Vector2{v[0], v[1]};
            return true;
        }
        case ValueKind::Vector3: {
            float v[3] = {0, 0, 0};
            if (!ReadNumbers(j, v, 2, 3) && !ReadXYZ(j, v, true)) return Fail(field, EXPECT_VECTOR3);
            *static_cast<Vector3*>(value) = Vector3{v[0], v[1], v[2]};
            return true;
        }
        case ValueKind::Color: {
            Color c;
            if (!ReadColor(j, c)) return Fail(field, EXPECT_COLOR);
            *static_cast<Color*>(value) = c;
            return true;
        }
        case ValueKind::Rect: {
            float r[4] = {0, 0, 0, 0};
            if (!ReadNumbers(j, r, 4, 4)) return Fail(field, EXPECT_RECT);
            *static_cast<Rect*>(value) = Rect(r[0], r[1], r[2], r[3]);
            return true;
        }
        case ValueKind::Enum:
            return ReadEnum(type, value, j, field);
        case ValueKind::Record:
            if (!j.is_object()) return Fail(field, "expected an object (a record)");
            return ReadRecord(type, value, j, field);
        case ValueKind::Array:
            return ReadArray(type, value, j, field);
        case ValueKind::ObjectRef:
            return ReadObjectRef(type, value, j, field);
        case ValueKind::Resource:
            return ReadResource(type, value, j, field);
    }
    return Fail(field, "unsupported field kind");
}

bool FieldReader::ReadInteger(const TypeDesc& type, void* value, const json& j, const std::string& field) {
    // The test looks at how the number is written: 3 passes, but 3.0 is parsed as floating point
    // and is refused even though its value is whole.
    if (!j.is_number_integer()) return Fail(field, "expected an integer");
    if (!StoreInteger(j, value, type.intBytes, type.intSigned))
        return Fail(field, "expected an integer from " + RangeText(type.intBytes, type.intSigned));
    return true;
}

bool FieldReader::ReadEnum(const TypeDesc& type, void* value, const json& j, const std::string& field) {
    std::string names;
    // The list of names is built up front because several of the messages below need it.
    for (const auto& [name, v] : type.enumNames) names += (names.empty() ? "" : ", ") + name;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (const auto& [name, v] : type.enumNames) {
            // Names match exactly, including case, and the first match decides.
            if (name != s) continue;
            // Wrapping the registered value in a JSON number sends it through the same range check
            // and narrowing as a number written in the file.
            json number = v;
            if (!StoreInteger(number, value, type.intBytes, type.intSigned))
                return Fail(field, "the value of '" + s + "' does not fit");
            return true;
        }
        if (names.empty()) return Fail(field, "expected an integer (this enum has no registered names)");
        return Fail(field, "unknown name '" + s + "' (expected one of: " + names + ")");
    }
    if (!j.is_number_integer())
        return Fail(field, names.empty() ? "expected an integer" : "expected an integer or one of: " + names);
    // A number is checked against the storage range alone, not against the registered names, so
    // code using the enum can meet a value that has no name.
    if (!StoreInteger(j, value, type.intBytes, type.intSigned))
        return Fail(field, "expected an integer from " + RangeText(type.intBytes, type.intSigned));
    return true;
}

bool FieldReader::ReadArray(const TypeDesc& type, void* value, const json& j, const std::string& field) {
    // This check comes before the resize, so a value that is not a list leaves the old elements
    // alone. Past this point they are gone, even if some new element fails.
    if (!j.is_array()) return Fail(field, "expected a list");
    // Fresh elements, so that an element's unlisted fields take their defaults.
    type.arrayResize(value, 0);
    type.arrayResize(value, j.size());
    bool ok = true;
    // Read stands on the left of && so that it runs even after an earlier element failed. For [1,
    // "a", 3] read into a list of integers called Levels, the list gets three elements,
    // "Levels[1]" is reported and keeps its default, 3 is still stored, and the result is false.
    for (size_t i = 0; i < j.size(); ++i)
        ok = Read(*type.element, type.arrayAt(value, i), j[i], field + "[" + std::to_string(i) + "]") && ok;
    return ok;
}

bool FieldReader::ReadRecord(const TypeDesc& record, void* value, const json& object, const std::string& field) {
    bool ok = true;
    for (const auto& item : object.items()) {
        // Named, not structured bindings: clang 14 cannot capture those in a lambda.
        const std::string& key = item.key();
        const json& v = item.value();
        auto f =
            std::find_if(record.fields.begin(), record.fields.end(), [&](const FieldDesc& d) { return d.name == key; });
        std::string path = field.empty() ? key : field + "." + key;
        if (f == record.fields.end()) {
            ok = Fail(path, "unknown field");
            continue;
        }
        if (!InRange(*f, v, path)) {
            ok = false;
            continue;
        }
        ok = Read(*f->type, f->access(value), v, path) && ok;
    }
    return ok;
}

bool FieldReader::ReadComponent(Component& component, const json& object, const std::string& prefix,
                                std::initializer_list<std::string_view> skip) {
    bool ok = true;
    const ComponentType& type = component.type();
    for (const auto& [key, v] : object.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const ComponentType* owner = nullptr;
        const FieldDesc* f = type.FindField(key, &owner);
        std::string path = prefix + "." + key;
        if (!f) {
            ok = Fail(path, "unknown field");
            continue;
        }
        if (!InRange(*f, v, path)) {
            ok = false;
            continue;
        }
        ok = Read(*f->type, f->access(owner->self(&component)), v, path) && ok;
    }
    return ok;
}

bool FieldReader::InRange(const FieldDesc& desc, const json& j, const std::string& field) {
    if (!j.is_number()) return true;  // not a number at all: Read names what it expected
    const double v = j.get<double>();
    if (v >= desc.min && v <= desc.max) return true;
    return Fail(field, "expected a number from " + BoundText(desc.min) + " to " + BoundText(desc.max));
}

bool FieldReader::ReadObjectRef(const TypeDesc&, void* value, const json& j, const std::string& field) {
    // Null resets the reference to a default ObjectId; anything else is a problem unless a derived
    // reader overrides this method.
    if (!j.is_null()) return Fail(field, "object references are read in templates only");
    *static_cast<ObjectId*>(value) = ObjectId{};  // a Ref is a bare id (see World::Instantiate)
    return true;
}

bool FieldReader::ReadResource(const TypeDesc& type, void* value, const json& j, const std::string& field) {
    if (j.is_null()) {
        void* none = nullptr;
        std::memcpy(value, &none, sizeof none);  // the field is a plain pointer to the resource type
        return true;
    }
    if (!j.is_string()) return Fail(field, "expected a resource path or null");
    Resources* resources = _resources ? _resources : Resources::Current();
    if (!resources) return Fail(field, "no resources to load from");
    const std::string& path = j.get_ref<const std::string&>();
    LoadStatus status = LoadStatus::OK;
    void* loaded = resources->LoadUntyped(type.resourceType, path, &status);
    switch (status) {
        case LoadStatus::OK:
        case LoadStatus::NO_LOADER:  // a run without that layer (headless): the field stays empty
            std::memcpy(value, &loaded, sizeof loaded);
            return true;
        case LoadStatus::MISSING:
            return Fail(field, "no " + type.name + " '" + path + "'");
        case LoadStatus::FAILED:
            return Fail(field, type.name + " '" + path + "' did not load");
        case LoadStatus::REFUSED:
            return Fail(field, "'" + path + "' is not a resource path");
    }
    return false;
}

}  // namespace engine
