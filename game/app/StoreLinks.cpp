#include "game/app/StoreLinks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/Toast.h"

namespace game {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
}  // namespace

bool StoreLinks::IsConfigured(std::string_view url) {
    const std::string lower = Lower(url);
    std::string_view rest = lower;
    if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    host = host.substr(0, host.find(':'));
    if (host.empty() || host.find('.') == std::string_view::npos) return false;
    // Names reserved for examples and tests never lead to a page.
    for (std::string_view reserved : {".example", ".invalid", ".test", ".localhost"})
        if (EndsWith(host, reserved)) return false;
    for (std::string_view reserved : {"example.com", "example.net", "example.org"})
        if (host == reserved || EndsWith(host, std::string(".") + std::string(reserved))) return false;
    return true;
}

bool StoreLinks::Open(const std::string& url) {
    if (IsConfigured(url) && engine::Device::OpenURL(url)) return true;
    engine::Log::Info("store page not opened (not configured in this build): " + url);
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (game::Toast* toast = dialogs->Toast()) toast->Show(NOT_AVAILABLE);
    return false;
}

bool StoreLinks::OpenGamePage() { return Open(GameController::LinkGame()); }

bool StoreLinks::OpenMakerPage() { return Open(GameController::LinkStore()); }

}  // namespace game
