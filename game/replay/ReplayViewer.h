// ReplayViewer: `quorvex --replay FILE`. The replay's match plays in the window as it
// was played (ReplayPlayer feeds its events; the window's own input never reaches the
// match), with the viewer's controls: Space pauses and resumes, '.' plays one step
// (and pauses), 2 and 4 play at twice and four times the speed and 1 at normal speed,
// ← and → seek five seconds back and on, and a press on the timeline bar at the
// bottom seeks there. A seek restarts the match and re-simulates it to that step with
// drawing off. A small overlay shows the time, the speed and the controls.
//
// At the replay's last step the viewer pauses and says on stdout whether the match it
// played ended as the recorded one did (the result and the final state hash); a
// headless viewer then quits, with status 1 when it did not.
//
// What must stay true: the viewer acts between frames only (seeks step the engine
// themselves); it plays over a saved record held in memory, never the player's save.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayVerifier.h"

namespace engine {
class Engine;
class Font;
struct InputEvent;
}  // namespace engine

namespace game {

class ReplayViewer final : public engine::OverlayRenderer {
public:
    /// Seconds a press of ← or → seeks.
    static constexpr float SEEK_SECONDS = 5.0f;
    /// Height of the timeline bar, as a share of the view's height.
    static constexpr float BAR_SHARE = 0.05f;
    /// Above the canvases, below the timing panel.
    static constexpr int ORDER = (1 << 30) - 1;

    ReplayViewer(engine::Engine& engine, Replay replay, bool headless);
    ~ReplayViewer() override;
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    /// Asks for the match (before the launch's first frame); false with `error`.
    bool Start(std::string& error);
    /// Between frames: the controls asked for since the last frame, the end of the replay.
    void BeforeFrame();
    /// A window event (kept from the match): the viewer's controls.
    void OnInput(const engine::InputEvent& event);

    /// The exit status of the run: 1 when the replay played to its end and differed.
    int Status() const { return _status; }
    /// The overlay's text now.
    std::string Text() const;

    int OverlayOrder() const override { return ORDER; }
    void DrawOverlay(engine::RenderBackend& backend, const engine::IntRect& gameView) override;

private:
    void Finish(const Replay& again);
    engine::Engine& _engine;
    ReplayPlayer _player;
    bool _headless;
    std::unique_ptr<engine::Font> _font;
    std::optional<int> _seekTo;
    bool _told = false;
    bool _seeking = false;
    int _status = 0;
};

/// `--verify-replay FILE`: verifies and prints the outcome; the exit status.
int RunVerifyReplay(const std::string& path, const std::vector<std::string>& roots);

}  // namespace game
