// FieldReader: reads authored values from JSON into fields described once by
// Fields.h (the QV_COMPONENT and Describe declarations). Templates use it for
// component fields; data tables can use it to fill their typed records.
//
// Value forms by kind: numbers; true/false; strings; Vector2/3 as [x, y(, z)] or
// {"x": .., "y": .., "z": ..}; Color as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]
// from 0 to 1; Rect as [x, y, width, height]; enums as an integer or a registered
// name; records as objects naming some of their fields (the rest keep their
// defaults); lists as JSON arrays (replacing the whole list); resources as a path
// string or null. Object references belong to templates (see TemplateLoader).
//
// Numbers too large for a float are refused for float, vector and rect fields, and a
// field declared with a Range (Fields.h) refuses numbers outside it.
//
// What must stay true: a problem is reported as (field, reason), for example
// ("Enemy.CharacterInfo.Hp", "expected a number"), and reading goes on with the
// next field, so that one pass finds every problem of a file. A value that does
// not fit is left as it was.
#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

class Component;
class Resources;

class FieldReader {
public:
    /// Receives each problem: the field path and the reason.
    using ErrorFn = std::function<void(const std::string& field, const std::string& reason)>;

    /// Resource fields are loaded through `resources` (the current instance when null).
    explicit FieldReader(ErrorFn error, Resources* resources = nullptr)
        : _error(std::move(error)), _resources(resources) {}
    virtual ~FieldReader() = default;

    /// Reads `json` into `value`, a value of type `type`; false (and reported) when it does not fit.
    bool Read(const TypeDesc& type, void* value, const nlohmann::json& json, const std::string& field);
    /// Reads each member of `object` into the record field of the same name.
    bool ReadRecord(const TypeDesc& record, void* value, const nlohmann::json& object, const std::string& field);
    /// Reads each member of `object`, `skip` keys aside, into the authored field of the same
    /// name of `component` (its own or a base's); `prefix` names the component in messages.
    bool ReadComponent(Component& component, const nlohmann::json& object, const std::string& prefix,
                       std::initializer_list<std::string_view> skip = {});

protected:
    /// Called before the value at `field` is replaced (every kind but records, which merge).
    virtual void OnReplace(const std::string& /*field*/) {}
    /// Object references; this base accepts only null (references are read by templates).
    virtual bool ReadObjectRef(const TypeDesc& type, void* value, const nlohmann::json& json, const std::string& field);
    /// Resource paths, loaded at once; a missing or malformed resource is a problem.
    virtual bool ReadResource(const TypeDesc& type, void* value, const nlohmann::json& json, const std::string& field);
    /// Reports a problem; always returns false.
    bool Fail(const std::string& field, const std::string& reason);

private:
    bool ReadInteger(const TypeDesc& type, void* value, const nlohmann::json& json, const std::string& field);
    bool ReadEnum(const TypeDesc& type, void* value, const nlohmann::json& json, const std::string& field);
    bool ReadArray(const TypeDesc& type, void* value, const nlohmann::json& json, const std::string& field);
    /// False (and reported) when a number given for `desc` lies outside its declared range.
    bool InRange(const FieldDesc& desc, const nlohmann::json& json, const std::string& field);

    ErrorFn _error;
    Resources* _resources;
};

/// Reads a whole value of type T (a record, a list, a number...) from JSON.
template <class T>
bool ReadJson(const nlohmann::json& json, T& out, const std::string& name, FieldReader::ErrorFn error) {
    FieldReader reader(std::move(error));
    return reader.Read(TypeOf<T>(), &out, json, name);
}

}  // namespace engine
