#include "game/replay/ReplayVerifier.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/BossPractice.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/record/DataGame.h"
#include "game/replay/ReplayGrid.h"
#include "game/replay/ReplayRecorder.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// Start-up to the match takes a few seconds of frames; one that has not begun by then never will.
constexpr int BOOT_FRAME_LIMIT = 60 * 60;

std::vector<std::string> RootsOf(const VerifyOptions& options) {
    return options.ResourceRoots.empty() ? ResourceRoots() : options.ResourceRoots;
}

// Why the header's match cannot be played with this content, or "".
std::string MatchProblem(const ReplayHeader& h, const std::vector<std::string>& roots) {
    if (h.Match == ReplayMatch::BOSS) {
        std::string why;
        if (!BossPractice::Find(h.Boss, roots, why)) return "its boss '" + h.Boss + "' is not here: " + why;
    } else if (h.Match == ReplayMatch::STAGE && !PlayController::StageFileExists(h.Stage, roots)) {
        return "its stage " + std::to_string(h.Stage + 1) + " is not here";
    }
    return "";
}

std::string Seconds(int steps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", steps * static_cast<double>(engine::Time::fixedDeltaTime));
    return text;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// The first field of the result that differs, or "".
std::string ResultDifference(const ReplayResult& recorded, const ReplayResult& again) {
    const auto differs = [](const std::string& field, const std::string& a, const std::string& b) {
        return field + " was " + a + " when recorded and is " + b + " re-simulated";
    };
    if (recorded.Steps != again.Steps)
        return differs("the match's length in steps", std::to_string(recorded.Steps), std::to_string(again.Steps));
    if (recorded.Outcome != again.Outcome) return differs("the outcome", recorded.Outcome, again.Outcome);
    if (recorded.Kills != again.Kills)
        return differs("kills", std::to_string(recorded.Kills), std::to_string(again.Kills));
    if (recorded.Time != again.Time) return differs("time", Number(recorded.Time), Number(again.Time));
    if (recorded.Damage != again.Damage) return differs("damage", Number(recorded.Damage), Number(again.Damage));
    if (recorded.Coins != again.Coins) return differs("coins", Number(recorded.Coins), Number(again.Coins));
    if (recorded.FinalHash != again.FinalHash)
        return differs("the final state hash", HashText(recorded.FinalHash), HashText(again.FinalHash));
    return "";
}

// Runs the launch until the re-recorded replay ends or `steps` steps of the match have played.
std::optional<Replay> RunMatch(engine::Engine& engine, int steps, bool endAtSteps) {
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    std::optional<Replay> again;
    recorder.SetOnFinished([&again](const Replay& r) {
        if (!again) again = r;
    });
    bool began = false;
    for (int frame = 0; !engine::Application::quitRequested() && !engine::Application::failed(); ++frame) {
        if (began && recorder.Recording() && recorder.Step() + 1 >= steps) {
            if (endAtSteps) recorder.End();
            break;
        }
        engine.Step(engine::Time::fixedDeltaTime);
        began = began || (!recorder.HeaderPending() && recorder.Recording());
        if (again) break;
        if (!began && frame > BOOT_FRAME_LIMIT) break;
    }
    recorder.SetOnFinished({});
    return again;
}

}  // namespace

int VerifyExitStatus(VerifyStatus status) {
    switch (status) {
        case VerifyStatus::MATCH:
            return 0;
        case VerifyStatus::MISMATCH:
            return 1;
        default:
            return 2;
    }
}

std::string DescribeOutcome(const VerifyOutcome& outcome) {
    const ReplayResult& r = outcome.Result;
    switch (outcome.Status) {
        case VerifyStatus::MATCH:
            return "replay matches: " + r.Outcome + ", " + std::to_string(r.Kills) + " kills, " + Number(r.Time) +
                   " s, damage " + Number(r.Damage) + ", coins " + Number(r.Coins) + ", " + std::to_string(r.Steps) +
                   " steps, final state " + HashText(r.FinalHash);
        case VerifyStatus::MISMATCH:
            return "replay does not match: " + outcome.Message;
        case VerifyStatus::OTHER_CONTENT:
            return "replay made with other content: " + outcome.Message;
        case VerifyStatus::UNREADABLE:
            return "replay cannot be read: " + outcome.Message;
    }
    return outcome.Message;
}

VerifyOutcome VerifyReplayFile(const std::string& path, const VerifyOptions& options) {
    std::string error;
    const std::optional<Replay> replay = LoadReplayFile(path, error);
    if (!replay) return VerifyOutcome{VerifyStatus::UNREADABLE, error, -1, {}};
    return VerifyReplay(*replay, options);
}

VerifyOutcome VerifyReplay(const Replay& replay, const VerifyOptions& options) {
    const std::vector<std::string> roots = RootsOf(options);
    const std::string here = HashText(ContentHash(roots));
    if (replay.Header.Content != here)
        return VerifyOutcome{VerifyStatus::OTHER_CONTENT,
                             "its content hash is " + replay.Header.Content + ", this game's content is " + here +
                                 " (a stage, path, table or template that shapes play differs)",
                             -1,
                             {}};
    if (const std::string why = MatchProblem(replay.Header, roots); !why.empty())
        return VerifyOutcome{VerifyStatus::OTHER_CONTENT, why, -1, {}};

    std::optional<Replay> again;
    std::string failure;
    {
        // Nothing of a verification is looked at: a simulation-only engine plays the same, faster.
        HeadlessLaunch launch(replay.Header.Seed, options.Verbose, true, roots);
        engine::Engine& engine = launch.Engine();
        engine.SetRenderingEnabled(false);
        ReplayPlayer player(replay);
        std::string error;
        if (!player.Start(engine, error)) return VerifyOutcome{VerifyStatus::OTHER_CONTENT, error, -1, {}};
        engine.screens().LoadAsync(static_cast<int>(GAME_SCENE::VN));
        again = RunMatch(engine, replay.Result.Steps, true);
        if (engine::Application::failed()) failure = engine::Application::failure();
    }
    if (!again) {
        return VerifyOutcome{VerifyStatus::MISMATCH,
                             failure.empty() ? "the re-simulated match never started"
                                             : "the match could not be re-simulated: " + failure,
                             -1,
                             {}};
    }
    VerifyOutcome outcome;
    outcome.Result = again->Result;
    // The first kept state that differs names the step; the result then says how it ended.
    for (const ReplayCheckpoint& c : replay.Result.Checkpoints) {
        const ReplayCheckpoint* mine = nullptr;
        for (const ReplayCheckpoint& a : again->Result.Checkpoints)
            if (a.Step == c.Step) mine = &a;
        if (mine && mine->Hash == c.Hash) continue;
        outcome.Status = VerifyStatus::MISMATCH;
        outcome.DivergedStep = c.Step;
        outcome.Message = "the match's state first differs at step " + std::to_string(c.Step) + " (" +
                          Seconds(c.Step + 1) + " into the match; " +
                          (mine ? "state " + HashText(c.Hash) + " recorded, " + HashText(mine->Hash) + " re-simulated"
                                : std::string("the re-simulated match had ended")) +
                          ")";
        if (const std::string result = ResultDifference(replay.Result, again->Result); !result.empty())
            outcome.Message += "; " + result;
        return outcome;
    }
    if (const std::string result = ResultDifference(replay.Result, again->Result); !result.empty()) {
        outcome.Status = VerifyStatus::MISMATCH;
        outcome.Message = result;
        return outcome;
    }
    outcome.Status = VerifyStatus::MATCH;
    return outcome;
}

std::unique_ptr<HeadlessLaunch> SimulateReplay(const Replay& replay, int steps, const VerifyOptions& options,
                                               std::string& error) {
    const std::vector<std::string> roots = RootsOf(options);
    if (const std::string why = MatchProblem(replay.Header, roots); !why.empty()) {
        error = why;
        return nullptr;
    }
    auto launch = std::make_unique<HeadlessLaunch>(replay.Header.Seed, options.Verbose, false, roots);
    engine::Engine& engine = launch->Engine();
    engine.SetRenderingEnabled(false);
    {
        ReplayPlayer player(replay);
        if (!player.Start(engine, error)) return nullptr;
        engine.screens().LoadAsync(static_cast<int>(GAME_SCENE::VN));
        RunMatch(engine, std::min(steps, replay.Result.Steps), false);
        if (!ReplayRecorder::Instance().Recording()) {
            error = engine::Application::failed() ? engine::Application::failure() : "the match never started";
            return nullptr;
        }
    }
    return launch;
}

// -- ReplayPlayer ---------------------------------------------------------------------------

ReplayPlayer::ReplayPlayer(Replay replay) : _replay(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() { Release(); }

bool ReplayPlayer::Start(engine::Engine& engine, std::string& error) {
    const ReplayHeader& h = _replay.Header;
    if (const std::string why = MatchProblem(h, engine.resources().roots()); !why.empty()) {
        error = why;
        return false;
    }
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    _released = false;
    _next = 0;
    recorder.SetNextHeader(h);
    recorder.SetFeed([this] { FeedStep(); });
    recorder.SetExclusiveFeed(true, _others);
    if (h.Match == ReplayMatch::BOSS) {
        std::string why;
        const std::optional<BossPractice::Arena> arena = BossPractice::Find(h.Boss, engine.resources().roots(), why);
        BossPractice::Request(*arena, h.Mode);
    }
    ScreenManager* screens = GameController::ScreenManager.get();
    if (!screens) {
        // Not yet launched: the start-up goes straight to the match, as --stage does.
        if (h.Match == ReplayMatch::ENDLESS) {
            DirectStart::RequestEndless();
        } else {
            DirectStart::Request(h.Stage, h.Mode);
        }
        return true;
    }
    // In a running game: the match on screen is left as a player leaves it (no dialog
    // open, time running, the application not paused), what a start panel selects is
    // selected, then the Play screen opens.
    if (DialogManager* dialogs = GameController::DialogManager.get()) dialogs->HideAllDialog();
    engine::Time::timeScale = 1.0f;
    engine.SetPaused(false);
    engine::Input::ReleaseAll();
    DataManager& data = DataManager::Instance();
    data.Record().CurrentStage = h.Stage;
    data.CurrentModeGame = h.Mode;
    data.MatchData.Stage = h.Stage;
    data.MatchData.ModeGame = h.Mode;
    data.MatchData.IsEndless = h.Match == ReplayMatch::ENDLESS;
    data.MatchData.NumBooster = 0;
    screens->OpenStage(GAME_SCENE::PLAY);
    return true;
}

int ReplayPlayer::Step() const {
    const ReplayRecorder& recorder = ReplayRecorder::Instance();
    return recorder.Recording() && !recorder.HeaderPending() ? recorder.Step() : -1;
}

bool ReplayPlayer::Finished() const { return Step() + 1 >= _replay.Result.Steps; }

int ReplayPlayer::SeekTo(engine::Engine& engine, int step) {
    step = std::clamp(step, 0, _replay.Result.Steps);
    std::string error;
    if (!Start(engine, error)) return Step();
    engine::RenderSystem& render = engine.render();
    const bool drawing = render.drawing();
    render.SetDrawing(false);
    // The old match closes, the new one opens, then it plays on to the step asked for.
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    bool began = false;
    for (int frame = 0; !engine::Application::quitRequested() && frame < BOOT_FRAME_LIMIT + step; ++frame) {
        if (began && recorder.Step() + 1 >= step) break;
        engine.Step(engine::Time::fixedDeltaTime);
        began = !recorder.HeaderPending() && recorder.Recording() && recorder.Step() >= 0;
    }
    render.SetDrawing(drawing);
    return Step();
}

void ReplayPlayer::Release() {
    if (_released) return;
    _released = true;
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    recorder.SetFeed({});
    recorder.SetExclusiveFeed(false);
}

void ReplayPlayer::FeedStep() {
    // Until the replay's match has begun, the steps counted are the last match's.
    if (_released || ReplayRecorder::Instance().HeaderPending()) return;
    const int step = Step();
    if (step < 0) return;
    ReplayRecorder::Feeding feeding;
    const ReplayGrid grid = ReplayGrid::ForScreen(engine::Screen::width, engine::Screen::height);
    for (; _next < _replay.Events.size() && _replay.Events[_next].Step <= step; ++_next) {
        const ReplayEvent& e = _replay.Events[_next];
        if (e.Step < step) continue;  // a step that went by unplayed (never in a whole replay)
        using K = ReplayEvent::Kind;
        switch (e.What) {
            case K::DOWN:
                engine::Input::PointerDown(e.Finger, grid.ToScreen({e.X, e.Y}));
                break;
            case K::MOVE:
                engine::Input::PointerMove(e.Finger, grid.ToScreen({e.X, e.Y}));
                break;
            case K::UP:
                engine::Input::PointerUp(e.Finger, grid.ToScreen({e.X, e.Y}));
                break;
            case K::KEY_DOWN:
                engine::Input::KeyDown(static_cast<engine::Key>(e.Key));
                break;
            case K::KEY_UP:
                engine::Input::KeyUp(static_cast<engine::Key>(e.Key));
                break;
            case K::STICK:
                engine::Input::SetStick({ReplayGrid::StickFromGrid(e.X), ReplayGrid::StickFromGrid(e.Y)});
                break;
            case K::PAD_LOST:
                engine::Input::GamepadLost();
                break;
            case K::FOCUS_LOST:
            case K::FOCUS_BACK:
                if (engine::Engine* engine = engine::Engine::Current()) engine->SetPaused(e.What == K::FOCUS_LOST);
                break;
        }
    }
}

}  // namespace game
