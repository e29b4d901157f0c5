#include "game/services/PlayerAccount.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace game {

namespace {
std::string PathOf(const char* name) {
    const std::string& folder = engine::Application::persistentDataPath();
    return folder.empty() ? "" : folder + "/" + name;
}
}  // namespace

std::optional<PlayerAccount> PlayerAccount::Load() {
    const std::string path = PathOf(FILE_NAME);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    const auto text_of = [&doc](const char* key) {
        return doc.is_object() && doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : "";
    };
    PlayerAccount account{text_of("id"), text_of("name"), text_of("token")};
    if (account.Id.empty() || account.Token.empty()) {
        engine::Log::Warning("account: " + path + " cannot be read; sign in again");
        return std::nullopt;
    }
    return account;
}

bool PlayerAccount::Save(const PlayerAccount& account) {
    const std::string path = PathOf(FILE_NAME);
    if (path.empty()) return false;
    const std::string aside = path + ".new";
    {
        // Created readable by the player only, before the secret is written into it.
        const mode_t old = umask(077);
        std::ofstream out(aside, std::ios::trunc);
        umask(old);
        out << nlohmann::json{{"id", account.Id}, {"name", account.Name}, {"token", account.Token}}.dump();
        out.flush();
        if (!out) {
            engine::Log::Warning("account: cannot write " + aside);
            std::remove(aside.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::permissions(aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    std::filesystem::rename(aside, path, ec);
    if (ec) {
        engine::Log::Warning("account: cannot keep " + path + ": " + ec.message());
        std::remove(aside.c_str());
        return false;
    }
    return true;
}

void PlayerAccount::Forget() {
    const std::string path = PathOf(FILE_NAME);
    if (!path.empty()) std::remove(path.c_str());
}

}  // namespace game
