#include "game/app/GameSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace game {

GameSettings& GameSettings::Current() {
    // Built with the defaults on the first call, so it can be read before Load has run.
    static GameSettings settings;
    return settings;
}

std::vector<engine::AssetProblem> GameSettings::Parse(const std::string& text, const std::string& file,
                                                      GameSettings& out) {
    std::vector<engine::AssetProblem> problems;
    nlohmann::json doc;
    if (std::string reason; !engine::ParseJsonText(text, doc, reason)) {
        problems.push_back({file, "", "", "invalid JSON: " + reason});
        return problems;
    }
    if (!doc.is_object()) {
        problems.push_back({file, "", "", "expected an object of settings"});
        return problems;
    }
    struct Key {
        const char* name;
        std::string* value;
    };
    const Key keys[] = {{"LinkGame", &out.LinkGame}, {"LinkStore", &out.LinkStore}, {"Server", &out.Server},
                        {"IpLookup", &out.IpLookup}, {"FlagAPI", &out.FlagAPI},     {"PlayerName", &out.PlayerName}};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Key* key = nullptr;
        for (const Key& k : keys)
            if (it.key() == k.name) key = &k;
        if (!key) {
            problems.push_back({file, "", it.key(), "unknown setting"});
            continue;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            problems.push_back({file, "", it.key(), "expected a non-empty text; the default is used"});
            continue;
        }
        *key->value = it->get<std::string>();
    }
    return problems;
}

std::vector<engine::AssetProblem> GameSettings::Load() {
    std::vector<engine::AssetProblem> problems;
    engine::Resources* resources = engine::Resources::Current();
    const std::vector<std::string> extensions = {".json"};
    const auto located = resources ? resources->Locate(PATH, extensions) : std::nullopt;
    const std::string file = located ? located->displayName : std::string(PATH) + ".json";
    GameSettings read;
    if (!located) {
        problems.push_back({file, "", "", "missing; the default settings are used"});
    } else if (const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(PATH); !text) {
        problems.push_back({file, "", "", "could not be read; the default settings are used"});
    } else {
        problems = Parse(text->text(), file, read);
    }
    // The player's own file in the data folder, over the shipped one.
    if (const std::string& folder = engine::Application::persistentDataPath(); !folder.empty()) {
        const std::string own = folder + "/" + PLAYER_FILE;
        if (std::ifstream in(own); in) {
            std::stringstream textOwn;
            textOwn << in.rdbuf();
            for (engine::AssetProblem& p : Parse(textOwn.str(), own, read)) problems.push_back(std::move(p));
        }
    }
    Current() = read;
    for (const engine::AssetProblem& p : problems) engine::Log::Error(p.Message());
    return problems;
}

}  // namespace game
