#include "game/services/FacebookHelper.h"

#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "game/app/GameController.h"
#include "game/app/GameSettings.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/APIHelper.h"
#include "game/services/ServerAddress.h"

namespace game {

QV_COMPONENT(FacebookHelper, BaseController) {}

namespace {

std::string Describe(const engine::HttpResponse& res) {
    return res.error.empty() ? "status " + std::to_string(res.status) : res.error;
}

}  // namespace

void FacebookHelper::Awake() {
    if (auto kept = PlayerAccount::Load()) TakeAccount(*kept);
}

void FacebookHelper::Start() {
    BaseController::Start();
    if (_account && ServerAddress::Online()) StartCoroutine(FetchMe({}));
}

void FacebookHelper::TakeAccount(const PlayerAccount& account) {
    _account = account;
    MyInfo.UserId = account.Id;
    MyInfo.Id_Facebook = account.Id;
    MyInfo.UrlAvatar = GetAvatarUrl(account.Id);
    MyInfo.Name = account.Name;
    MyInfo.IsMe = true;
}

std::string FacebookHelper::ChosenName() {
    std::string name = GameSettings::Current().PlayerName;
    if (name.empty()) {
        const char* user = std::getenv("USER");
        name = user && *user ? user : "PILOT";
    }
    return name.substr(0, 32);
}

void FacebookHelper::LoginWithCallBack(Action callBack) {
    if (!ServerAddress::Online()) {
        engine::Log::Debug("FacebookHelper: no server is set; signing in is off");
        return;
    }
    engine::Log::Debug("FacebookHelper: signing in");
    if (_account)
        StartCoroutine(FetchMe(std::move(callBack)));
    else
        StartCoroutine(SignIn(std::move(callBack)));
}

engine::Routine FacebookHelper::SignIn(Action callBack) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = ServerAddress::Rank("signIn.php");
    request.form = {{"name", ChosenName()}};
    request.timeoutSeconds = REQUEST_TIMEOUT;
    engine::HttpCall call = engine::Http::Send(request);
    co_await engine::WaitUntil([&call] { return call.Done(); });
    const engine::HttpResponse& res = call.Response();
    engine::Log::Debug("FacebookHelper: the sign-in answered " + std::to_string(res.status));
    if (!res.Ok()) {
        engine::Log::Warning("FacebookHelper: the sign-in was refused (" + Describe(res) + ")");
        co_return;
    }
    const nlohmann::json doc = nlohmann::json::parse(res.body, nullptr, false);
    const auto text = [&doc](const char* key) {
        return doc.is_object() && doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : "";
    };
    PlayerAccount account{text("id"), text("name"), text("token")};
    if (account.Id.empty() || account.Token.empty()) {
        engine::Log::Warning("FacebookHelper: the sign-in answer cannot be read");
        co_return;
    }
    PlayerAccount::Save(account);
    TakeAccount(account);
    co_await FetchMe(std::move(callBack));
}

engine::Routine FacebookHelper::FetchMe(Action callBack) {
    if (!_account) co_return;
    engine::HttpRequest request;
    request.url = ServerAddress::Rank("me");
    request.headers.push_back(_account->AuthorizationHeader());
    request.timeoutSeconds = REQUEST_TIMEOUT;
    engine::HttpCall call = engine::Http::Send(request);
    co_await engine::WaitUntil([&call] { return call.Done(); });
    const engine::HttpResponse& res = call.Response();
    if (res.status == 401) {
        engine::Log::Warning("FacebookHelper: the server no longer knows this account; sign in again");
        PlayerAccount::Forget();
        _account.reset();
        MyInfo = {};
        co_return;
    }
    if (!res.Ok()) {
        engine::Log::Debug("FacebookHelper: \"me\" did not answer (" + Describe(res) + ")");
        co_return;
    }
    const nlohmann::json doc = nlohmann::json::parse(res.body, nullptr, false);
    if (!doc.is_object() || !doc.contains("id") || !doc["id"].is_string() || doc["id"] != _account->Id) {
        engine::Log::Warning("FacebookHelper: \"me\" answered something else");
        co_return;
    }
    if (doc.contains("name") && doc["name"].is_string()) _account->Name = doc["name"].get<std::string>();
    TakeAccount(*_account);
    if (callBack) callBack();
}

UserInfoEntity::Param FacebookHelper::UpdateAndGetMyInfo() {
    DataManager& data = DataManager::Instance();
    MyInfo.Country = APIHelper::GetUserCountry();
    MyInfo.Level = data.LastCompleteStage();
    MyInfo.Star = data.CountStars();
    MyInfo.Endless_Point = data.Record().BestKillEnemy;
    MyInfo.Vip_Tier = data.Record().PlayerProfile.VipRank;
    return MyInfo;
}

void FacebookHelper::GetRankTable(Action callback) {
    APIHelper* api = GameController::APIHelper.get();
    if (!api) return;
    engine::Ref<FacebookHelper> self = this;
    api->GetRankTable(APIHelper::TABLE_ROWS, "", [self, callback](UserInfoEntity table) {
        if (!self.IsAlive()) return;
        self->GlobalRankInfo = std::move(table);
        self->GlobalRankInfo.Sort();
        if (callback) callback();
    });
}

void FacebookHelper::GetCurrentRankTable(Action callback) {
    APIHelper* api = GameController::APIHelper.get();
    if (!api) return;
    engine::Ref<FacebookHelper> self = this;
    api->GetRankTable(APIHelper::TABLE_ROWS, APIHelper::GetUserCountry(), [self, callback](UserInfoEntity table) {
        if (!self.IsAlive()) return;
        self->CurrentRankInfo = std::move(table);
        self->CurrentRankInfo.Sort();
        if (callback) callback();
    });
}

std::string FacebookHelper::GetAvatarUrl(const std::string& userID) { return ServerAddress::Avatar(userID); }

}  // namespace game
