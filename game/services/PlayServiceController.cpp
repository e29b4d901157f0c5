#include "game/services/PlayServiceController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogRank.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/APIHelper.h"
#include "game/services/FacebookHelper.h"
#include "game/services/ReplayPacking.h"
#include "game/services/ServerAddress.h"

namespace game {

QV_COMPONENT(PlayServiceController, BaseController) {}

void PlayServiceController::Start() {
    BaseController::Start();
    DataGame& record = DataManager::Instance().Record();
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (record.IsLoginGG && social && !social->IsLoggedIn()) social->LoginWithCallBack({});
}

void PlayServiceController::OpenLeaderBoard() {
    const auto show = [] {
        game::DialogManager* dialogs = GameController::DialogManager.get();
        if (DialogRank* rank = dialogs ? dialogs->DialogRank() : nullptr) rank->Show();
    };
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (!social) return;
    if (social->IsLoggedIn()) {
        show();
        return;
    }
    social->LoginWithCallBack([show] {
        DataManager::Instance().Record().IsLoginGG = true;
        show();
    });
}

void PlayServiceController::PostLevel(int score) { Post(lBLevel, score); }

void PlayServiceController::PostScore(int score) { Post(LBScore, score); }

void PlayServiceController::Post(const char* board, int score) {
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (!ServerAddress::Online() || !social || !social->IsLoggedIn()) return;
    StartCoroutine(Send(board, score));
}

engine::Routine PlayServiceController::Send(const char* board, int score) {
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (!social) co_return;
    engine::HttpRequest request;
    request.method = "POST";
    request.url = ServerAddress::Rank("leaderboard.php");
    request.form = {{"board", board}, {"score", std::to_string(score)}};
    request.headers.push_back(social->AuthorizationHeader());
    request.timeoutSeconds = 10.0f;
    engine::HttpCall call = engine::Http::Send(request);
    co_await engine::WaitUntil([&call] { return call.Done(); });
    if (!call.Response().Ok())
        engine::Log::Debug(std::string("PlayServiceController: the ") + board + " score was not taken");
}

void PlayServiceController::OnMatchReplay(const Replay& replay) {
    const ReplayHeader& h = replay.Header;
    const DataGame& record = DataManager::Instance().Record();
    if (h.Match == ReplayMatch::ENDLESS && replay.Result.Kills > record.BestKillEnemy)
        PostScore(replay.Result.Kills, replay);
    else if (h.Match == ReplayMatch::STAGE && h.Mode == GameMode::NORMAL && replay.Result.Outcome == "victory")
        PostLevel(h.Stage, h.Mode, replay);
}

std::string PlayServiceController::ReplayQuery(const Replay& replay, int score) {
    const ReplayHeader& h = replay.Header;
    if (h.Match == ReplayMatch::ENDLESS) return "replay?board=endless&score=" + std::to_string(score);
    return "replay?board=level&stage=" + std::to_string(h.Stage) + "&mode=" + std::to_string(h.Mode);
}

void PlayServiceController::PostScore(int score, const Replay& replay) {
    if (replay.Header.Match != ReplayMatch::ENDLESS) {
        engine::Log::Warning("PlayServiceController: an endless score needs an endless replay; not sent");
        return;
    }
    PostReplay(ReplayQuery(replay, score), replay);
}

void PlayServiceController::PostLevel(int stage, int mode, const Replay& replay) {
    const ReplayHeader& h = replay.Header;
    if (h.Match != ReplayMatch::STAGE || h.Stage != stage || h.Mode != mode) {
        engine::Log::Warning("PlayServiceController: the replay is not of stage " + std::to_string(stage) +
                             "; not sent");
        return;
    }
    PostReplay(ReplayQuery(replay, 0), replay);
}

void PlayServiceController::PostReplay(std::string query, const Replay& replay) {
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (!ServerAddress::Online() || !social || !social->IsLoggedIn()) return;
    StartCoroutine(SendReplay(std::move(query), PackReplay(WriteReplay(replay))));
}

engine::Routine PlayServiceController::SendReplay(std::string query, std::string body) {
    for (int attempt = 1;; ++attempt) {
        FacebookHelper* social = GameController::FacebookHelper.get();
        if (!social || !social->IsLoggedIn()) {
            engine::Log::Info("PlayServiceController: signed out; the replay upload is dropped");
            co_return;
        }
        engine::HttpRequest request;
        request.method = "POST";
        request.url = ServerAddress::Rank(query);
        request.body = body;
        request.contentType = "application/gzip";
        request.headers.push_back(social->AuthorizationHeader());
        // The server re-simulates the match before it answers.
        request.timeoutSeconds = 240.0f;
        engine::HttpCall call = engine::Http::Send(request);
        co_await engine::WaitUntil([&call] { return call.Done(); });
        const engine::HttpResponse& res = call.Response();
        if (res.Ok()) {
            engine::Log::Info("PlayServiceController: the server verified and took " + query);
            // The row sent when Main opened may have come before this proof and been
            // refused; now that the proof stands, it goes again.
            if (APIHelper* api = GameController::APIHelper.get()) api->UpdateMyInfo();
            co_return;
        }
        // No answer, or the server's "try later" (503): worth another try. Anything else
        // is the server's refusal of this replay, which another try would not change.
        const bool later = res.status == 0 || res.status == 503 || res.status == 429;
        const std::string why =
            res.status == 0 ? res.error : std::to_string(res.status) + " " + res.body.substr(0, 300);
        if (!later || attempt >= REPLAY_ATTEMPTS) {
            engine::Log::Warning("PlayServiceController: " + query + " was not taken (" + why + "); dropped");
            co_return;
        }
        engine::Log::Debug("PlayServiceController: " + query + " not taken now (" + why + "); trying again");
        co_await engine::WaitForSecondsRealtime(REPLAY_RETRY_SECONDS);
    }
}

}  // namespace game
