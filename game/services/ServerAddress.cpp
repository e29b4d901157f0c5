#include "game/services/ServerAddress.h"

#include "game/app/GameSettings.h"

namespace game {

namespace {
std::string WithoutSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

bool ServerAddress::Online() { return !GameSettings::Current().Server.empty(); }

std::string ServerAddress::Base() { return WithoutSlash(GameSettings::Current().Server); }

std::string ServerAddress::Rank(const std::string& file) { return Online() ? Base() + "/quorvex-server/" + file : ""; }

std::string ServerAddress::IpLookup() {
    const std::string& own = GameSettings::Current().IpLookup;
    if (!own.empty()) return WithoutSlash(own) + "/json/";
    return Online() ? Base() + "/json/" : "";
}

std::string ServerAddress::Flag(const std::string& code) {
    std::string pattern = GameSettings::Current().FlagAPI;
    if (pattern.empty()) {
        if (!Online()) return "";
        pattern = Base() + "/flags/{0}/flat/64.png";
    }
    const size_t at = pattern.find("{0}");
    if (at == std::string::npos || code.empty()) return "";
    return pattern.replace(at, 3, code);
}

std::string ServerAddress::Avatar(const std::string& userId) {
    return Online() && !userId.empty() ? Rank("avatars/" + userId + ".png") : "";
}

}  // namespace game
