// MatchHud: what the match asks of the Play screen's in-play HUD (the quest panel, the
// defeat banner, the boss warning, the bar colour, the revive countdown, the skill
// button) and of its speech panel. The HUD implements this interface and installs
// itself while it lives (MatchQueries::InstallHud); everyone reaches it as
// MatchQueries::Hud(). Until a HUD is installed every call site skips it, so a match
// plays without one.
//
// What must stay true: nothing in the match assumes a HUD exists; an implementation
// is an engine Object, so one that is destroyed reads as none.
// ShowCountDown ends, on unscaled time, in PlayController::Resume(false).
#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace game {

class MatchHud {
public:
    virtual ~MatchHud() = default;

    /// Opens the in-game quest panel (every match but the tutorial stage).
    virtual void Open() = 0;
    /// Shows the defeat banner.
    virtual void ShowDefeat() = 0;
    /// The colour of the bars above and below the play field (the background's BorderColor).
    virtual void SetBorderColor(engine::Color color) = 0;
    /// Announces the boss.
    virtual void ShowBossIncoming() = 0;
    /// The "3", "2", "1" countdown; at its end it calls PlayController::Resume(false).
    virtual void ShowCountDown() = 0;
    /// Hides the power core's skill button (victory).
    virtual void HideSkillButton() = 0;

    /// The speech panel: shows `text` (the NPC's line when `isNPC`), with the backdrop blurred when `isBlur`.
    virtual void ShowSpeech(std::string_view text, bool isNPC, bool isEnd, bool isBlur) = 0;
    virtual void HideSpeech() = 0;
    /// True while the speech panel shows.
    virtual bool IsSpeechVisible() const = 0;
};

}  // namespace game
