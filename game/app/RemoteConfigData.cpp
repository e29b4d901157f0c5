#include "game/app/RemoteConfigData.h"

#include <cctype>
#include <charconv>

namespace game {

namespace {

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<RemoteConfigValue> RemoteConfigEntry::Parse(const std::string& text) const {
    switch (type) {
        case RemoteConfigType::BOOL: {
            const std::string t = Lower(Trim(text));
            if (t == "true") return RemoteConfigValue{true};
            if (t == "false") return RemoteConfigValue{false};
            return std::nullopt;
        }
        case RemoteConfigType::INT: {
            const std::string t = Trim(text);
            int n = 0;
            const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
            return RemoteConfigValue{n};
        }
        case RemoteConfigType::STRING:
            return RemoteConfigValue{Trim(text)};
    }
    return std::nullopt;
}

bool RemoteConfigEntry::IsValidDefaultValue() const {
    if (type == RemoteConfigType::STRING) return true;
    return !defaultValue.empty() && Parse(defaultValue).has_value();
}

void RemoteConfigData::SetDefaultValue() {
    RemoteConfigDict.clear();
    for (RemoteConfigEntry& entry : RemoteConfigList) {
        auto parsed = entry.Parse(entry.defaultValue);
        if (!parsed) continue;
        entry.value = Text(*parsed);
        RemoteConfigDict[entry.key] = std::move(*parsed);
    }
}

bool RemoteConfigData::IsValidRemoteConfigList(const std::vector<RemoteConfigEntry>& list, std::string& message) {
    message.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].key.empty()) {
            message = "element " + std::to_string(i) + " : name or default value MUST NOT EMPTY";
            return false;
        }
        if (!list[i].IsValidDefaultValue()) {
            message = "element " + std::to_string(i) + " : default value IS INVALID";
            return false;
        }
    }
    return true;
}

std::string RemoteConfigData::Text(const RemoteConfigValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
    return std::get<std::string>(value);
}

}  // namespace game
