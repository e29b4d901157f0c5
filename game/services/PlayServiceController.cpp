#include "game/services/PlayServiceController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogRank.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/FacebookHelper.h"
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

}  // namespace game
