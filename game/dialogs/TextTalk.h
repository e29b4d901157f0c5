// TextTalk: the typewriter of the speech and tutorial panels. Once per frame it adds a
// fixed step of STEP (not the frame's time, so it types at the same pace while the
// game is frozen) and, every TimeKey of those, shows one more character of _content;
// a finished line stays for TimeLoop and, when IsLoop, types again from nothing.
// With the defaults that is a character every 4 frames and about 200 frames of the
// whole line before it starts over.
//
// What must stay true: the text component always shows the first _currentKey
// characters of _content (characters, not bytes: a UTF-8 sequence is never cut);
// SetText restarts from an empty text; when it first runs, a typewriter that was
// given nothing takes its component's authored text as its line.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Text;
}

namespace game {

class TextTalk : public BaseController {
public:
    /// What each frame adds to _time.
    static constexpr float STEP = 0.01f;

    /// The text component it types into (default: the one on this object).
    engine::Ref<engine::Text> _text;
    /// The whole line.
    std::string _content;
    /// Types the line again once it has stayed TimeLoop.
    bool IsLoop = true;
    /// How long a finished line stays before it restarts, in steps of STEP.
    float TimeLoop = 2.0f;
    /// How long each character takes, in steps of STEP.
    float TimeKey = 0.04f;
    float _time = 0.0f;
    /// Characters shown.
    int _currentKey = 0;

    /// Finds the text component when not authored.
    void Awake() override;
    /// Takes the component's authored text as the line, unless SetText came first.
    void Start() override;
    /// One step of the typewriter.
    void Update() override;
    /// Clears the component and types `text` from its start.
    void SetText(std::string_view text);

    /// The number of characters of _content.
    int Length() const { return _length; }

private:
    void Show();
    /// Byte length of the first `characters` characters of _content.
    size_t Bytes(int characters) const;

    int _length = 0;
    bool _given = false;
};

}  // namespace game
