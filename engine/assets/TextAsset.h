// TextAsset: the text of a content file (.json, .txt or .xml), loaded by resource
// path like any other resource: Resources::Load<TextAsset>("Data/CardInfo"). The
// text is kept exactly as the file holds it; parsing is up to the reader.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Fields.h"

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}
    /// The resource path it was loaded from.
    const std::string& name() const { return _name; }
    /// The whole text of the file.
    const std::string& text() const { return _text; }

private:
    std::string _name;
    std::string _text;
};

/// TextAsset fields may appear in templates as resource paths.
template <>
struct IsResource<TextAsset> : std::true_type {
    static constexpr const char* name = "TextAsset";
};

}  // namespace engine
