/*
 * Reveals a line on a Text one UTF-8 character at a time. SetText stores the whole line and resets
 * the count, Update raises the count whenever TimeKey has built up in steps of STEP, and Show
 * writes the part the count covers.
 */
#include "game/dialogs/TextTalk.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Text.h"

namespace game {

QV_COMPONENT(TextTalk, BaseController) {
    f.Add("_text", &TextTalk::_text)
        .Add("IsLoop", &TextTalk::IsLoop)
        .Add("TimeLoop", &TextTalk::TimeLoop)
        .Add("TimeKey", &TextTalk::TimeKey);
}

namespace {

// Later bytes of a UTF-8 character look like 10xxxxxx: in C3 A9 (é), only A9 masks to 80.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountCharacters(const std::string& s) {
    int n = 0;
    for (char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}

}  // namespace

void TextTalk::Awake() {
    if (!_text) _text = GetComponent<engine::Text>();
}

void TextTalk::Start() {
    BaseController::Start();
    // A line given before the first Start must not be replaced by the authored text.
    if (_given) return;
    const engine::Text* text = _text.get();
    SetText(text ? std::string_view(text->text) : std::string_view());
}

void TextTalk::SetText(std::string_view text) {
    _given = true;
    // Copied because Start passes a view of the Text's own string, which Show then overwrites.
    _content.assign(text.data(), text.size());
    _length = CountCharacters(_content);
    _time = 0.0f;
    _currentKey = 0;
    Show();
}

void TextTalk::Update() {
    _time += STEP;
    if (_currentKey < _length) {
        if (_time >= TimeKey) {
            _time = 0.0f;
            ++_currentKey;
            Show();
        }
    } else if (IsLoop && _time >= TimeLoop) {
        _time = 0.0f;
        _currentKey = 0;
        Show();
    }
}

// Stops at the first byte of the next character, so none is split: 2 characters of "aéb" are 3
// bytes.
size_t TextTalk::Bytes(int characters) const {
    size_t i = 0;
    for (int seen = 0; i < _content.size(); ++i) {
        if (!Continuation(_content[i])) {
            if (seen == characters) break;
            ++seen;
        }
    }
    return i;
}

void TextTalk::Show() {
    if (!_text) _text = GetComponent<engine::Text>();  // set before this object first woke
    if (engine::Text* text = _text.get()) text->SetText(std::string_view(_content).substr(0, Bytes(_currentKey)));
}

}  // namespace game
