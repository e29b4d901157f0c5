#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

namespace {
// Every key of Input's Key in order, by its script name.
constexpr std::string_view KEY_NAMES[] = {"escape", "space", "enter", "back",  "p",   "m",       "f12",
                                          "up",     "down",  "left",  "right", "tab", "backtab", "f3",
                                          "period", "1",     "2",     "4",     "r"};
static_assert(std::size(KEY_NAMES) == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(KEY_NAMES); ++i)
        if (KEY_NAMES[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(KEY_NAMES) ? KEY_NAMES[i] : std::string_view();
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    // A folder opens like a file here and reads as empty, which would pass for a script with no events.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not an input script";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the input script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the input script";
        return false;
    }
    return Parse(ss.str(), path, error);
}

bool ScriptedInput::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    std::vector<ScriptedEvent> events;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string frameText;
        if (!(ls >> frameText)) continue;  // blank or comment
        auto fail = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptedEvent e;
        try {
            size_t used = 0;
            e.frame = std::stoi(frameText, &used);
            if (used != frameText.size()) return fail("frame '" + frameText + "' is not a whole number");
        } catch (...) {
            return fail("frame '" + frameText + "' is not a whole number");
        }
        if (e.frame < 1) return fail("frames count from 1");
        std::string action;
        if (!(ls >> action))
            return fail("expected an action (down, move, up, key, keydown, keyup, click or click-text)");
        if (action == "click" || action == "click-text") {
            std::string target;
            std::getline(ls >> std::ws, target);
            while (!target.empty() && (target.back() == ' ' || target.back() == '\t' || target.back() == '\r'))
                target.pop_back();
            if (target.empty())
                return fail("expected " + std::string(action == "click" ? "a path" : "a label") + " after '" + action +
                            "'");
            e.action = action == "click" ? ScriptedEvent::Action::Click : ScriptedEvent::Action::ClickText;
            e.target = std::move(target);
            events.push_back(std::move(e));
            continue;
        }
        if (action == "key" || action == "keydown" || action == "keyup") {
            std::string name;
            if (!(ls >> name)) return fail("expected the name of a key after '" + action + "'");
            std::optional<Key> key = KeyNamed(name);
            if (!key) {
                std::string known;
                for (std::string_view k : KEY_NAMES) known += (known.empty() ? "" : ", ") + std::string(k);
                return fail("unknown key '" + name + "' (expected one of " + known + ")");
            }
            e.action = action == "key"       ? ScriptedEvent::Action::Key
                       : action == "keydown" ? ScriptedEvent::Action::KeyDown
                                             : ScriptedEvent::Action::KeyUp;
            e.key = *key;
        } else if (action == "down") {
            e.action = ScriptedEvent::Action::Down;
        } else if (action == "move") {
            e.action = ScriptedEvent::Action::Move;
        } else if (action == "up") {
            e.action = ScriptedEvent::Action::Up;
        } else {
            return fail("unknown action '" + action +
                        "' (expected down, move, up, key, keydown, keyup, click or click-text)");
        }
        const bool keyEvent = e.action == ScriptedEvent::Action::Key || e.action == ScriptedEvent::Action::KeyDown ||
                              e.action == ScriptedEvent::Action::KeyUp;
        if (!keyEvent) {
            if (!(ls >> e.position.x >> e.position.y)) return fail("expected x and y after the action");
            if (!(ls >> e.finger)) {
                e.finger = 0;
            } else if (e.finger < 0) {
                return fail("finger must be 0 or more");
            }
        }
        std::string rest;
        if (ls.clear(), ls >> rest) return fail("unexpected '" + rest + "' at the end of the line");
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    _events = std::move(events);
    _next = 0;
    _releases.clear();
    return true;
}

bool ScriptedInput::Feed(int frame, std::string* error) {
    // The release of a click pressed on an earlier frame comes first.
    for (auto it = _releases.begin(); it != _releases.end();) {
        if (it->frame <= frame) {
            Input::PointerUp(0, it->position);
            it = _releases.erase(it);
        } else {
            ++it;
        }
    }
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const ScriptedEvent& e = _events[_next++];
        switch (e.action) {
            case ScriptedEvent::Action::Down:
                Input::PointerDown(e.finger, e.position);
                break;
            case ScriptedEvent::Action::Move:
                Input::PointerMove(e.finger, e.position);
                break;
            case ScriptedEvent::Action::Up:
                Input::PointerUp(e.finger, e.position);
                break;
            case ScriptedEvent::Action::Key:
                // One press: seen this frame, not held after it.
                Input::KeyDown(e.key);
                Input::KeyUp(e.key);
                break;
            case ScriptedEvent::Action::KeyDown:
                Input::KeyDown(e.key);
                break;
            case ScriptedEvent::Action::KeyUp:
                Input::KeyUp(e.key);
                break;
            case ScriptedEvent::Action::Click:
            case ScriptedEvent::Action::ClickText: {
                std::string why = "no interface to click in";
                std::optional<Vector2> at = _resolve ? _resolve(e, why) : std::nullopt;
                if (!at) {
                    if (error)
                        *error = "frame " + std::to_string(e.frame) + ": " +
                                 (e.action == ScriptedEvent::Action::Click ? "click " : "click-text ") + e.target +
                                 ": " + why;
                    return false;
                }
                Input::PointerDown(0, *at);
                _releases.push_back(Release{frame + 1, *at});
                break;
            }
        }
    }
    return true;
}

}  // namespace engine
