#include "game/services/UserInfoEntity.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace game {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A member read as the field's type; one of another type leaves the default.
void ReadText(const nlohmann::json& v, std::string& out) {
    if (v.is_string()) out = v.get<std::string>();
}

void ReadInt(const nlohmann::json& v, int& out) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        const auto n = v.get<int64_t>();
        out = static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
    } else if (v.is_string()) {
        // PHP-style servers send numbers as text.
        try {
            size_t used = 0;
            const long long n = std::stoll(v.get<std::string>(), &used);
            if (used == v.get_ref<const std::string&>().size())
                out = static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
        } catch (...) {
        }
    }
}

void ReadBool(const nlohmann::json& v, bool& out) {
    if (v.is_boolean()) out = v.get<bool>();
    int n = -1;
    ReadInt(v, n);
    if (n == 0 || n == 1) out = n == 1;
}

}  // namespace

void UserInfoEntity::Sort() {
    std::stable_sort(Params.begin(), Params.end(), [](const Param& a, const Param& b) { return a.Level > b.Level; });
    for (size_t i = 0; i < Params.size(); ++i) Params[i].Rank = static_cast<int>(i) + 1;
}

bool UserInfoEntity::FromReply(const std::string& body, UserInfoEntity& out, std::string& reason) {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        reason = "the reply is not a JSON object";
        return false;
    }
    const auto data = doc.find("data");
    if (data == doc.end() || !data->is_array()) {
        reason = "the reply has no \"data\" list";
        return false;
    }
    UserInfoEntity read;
    for (const nlohmann::json& row : *data) {
        if (!row.is_object()) {
            reason = "a row of the reply is not an object";
            return false;
        }
        Param p;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const std::string key = Lower(it.key());
            if (key == "name")
                ReadText(*it, p.Name);
            else if (key == "userid")
                ReadText(*it, p.UserId);
            else if (key == "id_facebook")
                ReadText(*it, p.Id_Facebook);
            else if (key == "urlavatar")
                ReadText(*it, p.UrlAvatar);
            else if (key == "country")
                ReadText(*it, p.Country);
            else if (key == "vip_tier")
                ReadInt(*it, p.Vip_Tier);
            else if (key == "rank")
                ReadInt(*it, p.Rank);
            else if (key == "level")
                ReadInt(*it, p.Level);
            else if (key == "star")
                ReadInt(*it, p.Star);
            else if (key == "endless_point")
                ReadInt(*it, p.Endless_Point);
            else if (key == "isme")
                ReadBool(*it, p.IsMe);
        }
        read.Params.push_back(std::move(p));
    }
    out = std::move(read);
    return true;
}

}  // namespace game
