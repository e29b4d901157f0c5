#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "game/replay/ReplayRecorder.h"

namespace game {

namespace {

constexpr const char* FONT_FILES[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

void Quad(engine::RenderBackend& b, float x, float y, float w, float h, engine::Color c) {
    const engine::Vertex v[4] = {{x, y, c}, {x + w, y, c}, {x + w, y + h, c}, {x, y + h, c}};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    b.DrawGeometry(nullptr, v, 4, index, 6, engine::BlendMode::Alpha);
}

int SecondsToSteps(float seconds) { return static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); }

}  // namespace

ReplayViewer::ReplayViewer(engine::Engine& engine, Replay replay, bool headless)
    : _engine(engine), _player(std::move(replay)), _headless(headless) {
    for (const char* file : FONT_FILES) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec) && (_font = engine::LoadFont(file))) break;
    }
    _player.SetOtherInput([this](const engine::InputEvent& e) { OnInput(e); });
    _engine.render().AddOverlay(this);
}

ReplayViewer::~ReplayViewer() {
    _engine.render().RemoveOverlay(this);
    ReplayRecorder::Instance().SetOnFinished({});
}

bool ReplayViewer::Start(std::string& error) {
    ReplayRecorder::Instance().SetOnFinished([this](const Replay& again) { Finish(again); });
    return _player.Start(_engine, error);
}

void ReplayViewer::OnInput(const engine::InputEvent& event) {
    using K = engine::InputEvent::Kind;
    engine::Playback& playback = engine::CurrentPlayback();
    const int step = std::max(0, _player.Step());
    if (event.kind == K::KEY_DOWN) {
        switch (event.key) {
            case engine::Key::Space:
                playback.paused = !playback.paused;
                break;
            case engine::Key::Period:
                playback.paused = true;
                ++playback.singleSteps;
                break;
            case engine::Key::Digit1:
                playback.speed = 1.0;
                break;
            case engine::Key::Digit2:
                playback.speed = 2.0;
                break;
            case engine::Key::Digit4:
                playback.speed = 4.0;
                break;
            case engine::Key::Left:
                _seekTo = std::max(0, step + 1 - SecondsToSteps(SEEK_SECONDS));
                break;
            case engine::Key::Right:
                _seekTo = std::min(_player.replay().Result.Steps, step + 1 + SecondsToSteps(SEEK_SECONDS));
                break;
            case engine::Key::Escape:
                engine::Application::Quit();
                break;
            default:
                break;
        }
    } else if (event.kind == K::POINTER_DOWN && event.finger == 0) {
        // The timeline bar along the bottom of the view (screen positions start bottom-left).
        const auto h = static_cast<float>(engine::Screen::height), w = static_cast<float>(engine::Screen::width);
        if (event.position.y <= h * BAR_SHARE && w > 0) {
            const float at = std::clamp(event.position.x / w, 0.0f, 1.0f);
            _seekTo = static_cast<int>(at * static_cast<float>(_player.replay().Result.Steps));
        }
    }
}

void ReplayViewer::BeforeFrame() {
    if (_seekTo) {
        const int target = *_seekTo;
        _seekTo.reset();
        _told = false;
        // The match the seek closes did not end: it says nothing.
        _seeking = true;
        _player.SeekTo(_engine, target);
        _seeking = false;
    }
    // Past the last recorded step the match would go on without input: the viewer stops there.
    if (_player.Step() >= 0 && _player.Finished()) {
        engine::CurrentPlayback().paused = true;
        engine::CurrentPlayback().singleSteps = 0;
        if (ReplayRecorder::Instance().Recording()) ReplayRecorder::Instance().End();
    }
}

void ReplayViewer::Finish(const Replay& again) {
    if (_told || _seeking) return;
    _told = true;
    const ReplayResult& recorded = _player.replay().Result;
    const bool same = again.Result.Steps == recorded.Steps && again.Result.FinalHash == recorded.FinalHash &&
                      again.Result.Outcome == recorded.Outcome && again.Result.Kills == recorded.Kills;
    std::printf("replay played to its end: %s, %d kills, %d steps, final state %s (%s)\n", again.Result.Outcome.c_str(),
                again.Result.Kills, again.Result.Steps, HashText(again.Result.FinalHash).c_str(),
                same ? "as recorded" : ("recorded " + HashText(recorded.FinalHash) + ": it differs").c_str());
    std::fflush(stdout);
    if (!same) _status = 1;
    engine::CurrentPlayback().paused = true;
    if (_headless) engine::Application::Quit();
}

std::string ReplayViewer::Text() const {
    const engine::Playback& playback = engine::CurrentPlayback();
    const float dt = engine::Time::fixedDeltaTime;
    const int step = std::max(0, _player.Step() + 1);
    char text[256];
    std::snprintf(text, sizeof text, "%s %gx  %6.1f / %.1f s\nSPACE pause  . step  1 2 4 speed  <- -> 5 s  bar: seek",
                  playback.paused ? "PAUSED" : "PLAY  ", playback.speed, step * dt, _player.replay().Result.Steps * dt);
    return text;
}

void ReplayViewer::DrawOverlay(engine::RenderBackend& b, const engine::IntRect& view) {
    const auto vx = static_cast<float>(view.x), vy = static_cast<float>(view.y);
    const auto vw = static_cast<float>(view.width), vh = static_cast<float>(view.height);
    const float bar = vh * BAR_SHARE, top = vy + vh - bar;
    const int steps = std::max(1, _player.replay().Result.Steps);
    const float done = std::clamp(static_cast<float>(_player.Step() + 1) / static_cast<float>(steps), 0.0f, 1.0f);
    Quad(b, vx, top, vw, bar, engine::Color(0, 0, 0, 0.55f));
    Quad(b, vx, top + bar * 0.35f, vw * done, bar * 0.3f, engine::Color(0.35f, 0.8f, 1.0f, 0.9f));
    const float scale = vh / 1280.0f;
    const int pixels = std::max(8, static_cast<int>(20.0f * scale));
    engine::FontFace* face = _font ? _font->Face(pixels) : nullptr;
    if (!face) return;
    const std::string text = Text();
    const float lineHeight = static_cast<float>(face->lineSkip());
    const float pad = 6.0f * scale;
    Quad(b, vx, top - 2 * lineHeight - 2 * pad, vw, 2 * lineHeight + 2 * pad, engine::Color(0, 0, 0, 0.45f));
    float x = vx + pad, y = top - 2 * lineHeight - pad;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            x = vx + pad;
            y += lineHeight;
            continue;
        }
        const engine::Glyph& g = face->Raster(c);
        if (g.texture) {
            engine::SpriteDraw d;
            d.texture = g.texture;
            d.src = g.src;
            d.x = x + static_cast<float>(g.offsetX);
            d.y = y + static_cast<float>(g.offsetY);
            d.w = static_cast<float>(g.src.width);
            d.h = static_cast<float>(g.src.height);
            d.color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
            b.DrawSprite(d);
        }
        x += g.advance;
    }
}

int RunVerifyReplay(const std::string& path, const std::vector<std::string>& roots) {
    VerifyOptions options;
    options.ResourceRoots = roots;
    const VerifyOutcome outcome = VerifyReplayFile(path, options);
    const std::string line = DescribeOutcome(outcome);
    std::fprintf(outcome.Status == VerifyStatus::MATCH ? stdout : stderr, "%s\n", line.c_str());
    return VerifyExitStatus(outcome.Status);
}

}  // namespace game
