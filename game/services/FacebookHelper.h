// FacebookHelper: the player's identity for the ranking, a component of the
// application root. On this build the sign-in is the game's own server: it creates
// an account with the display name the player chose (GameSettings::PlayerName, or
// the computer's user name) and hands back an id and a secret token, which the game
// keeps in its data folder (PlayerAccount). The "me" query confirms the account and
// gives the name and id the rows carry; avatars are the server's pictures of ids.
//
// It also holds the ranking state: the player's own row (MyInfo) and the world and
// country tables (GlobalRankInfo, CurrentRankInfo), sorted on arrival.
//
// What must stay true:
// - IsLoggedIn() is the real state: true while an account is kept and the server has
//   not refused its token; a refused token (401) forgets the account.
// - LoginWithCallBack runs its callback only after the "me" query has succeeded; any
//   failure (offline, refused name, garbage) runs nothing and changes nothing shown.
// - The token is never logged and never part of MyInfo.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/services/PlayerAccount.h"
#include "game/services/UserInfoEntity.h"

namespace game {

class FacebookHelper : public BaseController {
public:
    using Action = std::function<void()>;
    /// Seconds a sign-in request may take.
    static constexpr float REQUEST_TIMEOUT = 10.0f;

    UserInfoEntity::Param MyInfo;
    UserInfoEntity GlobalRankInfo;
    UserInfoEntity CurrentRankInfo;

    /// Reads the kept account.
    void Awake() override;
    /// Confirms the kept account with the server ("me").
    void Start() override;

    /// True while signed in (see the header comment).
    bool IsLoggedIn() const { return _account.has_value(); }
    /// Signs in (a new account unless one is kept), then fetches "me"; `callBack` on success.
    void LoginWithCallBack(Action callBack);
    /// Fills MyInfo from the record (country, level, stars, endless, VIP) and returns it.
    UserInfoEntity::Param UpdateAndGetMyInfo();
    /// Fetches the world table into GlobalRankInfo, sorts it, then runs `callback`.
    void GetRankTable(Action callback);
    /// Fetches the player's country's table into CurrentRankInfo, sorts it, then runs `callback`.
    void GetCurrentRankTable(Action callback);
    /// The avatar picture address of `userID`.
    static std::string GetAvatarUrl(const std::string& userID);
    /// The header that carries the token, or "" when signed out.
    std::string AuthorizationHeader() const { return _account ? _account->AuthorizationHeader() : ""; }
    /// The name a new account asks for.
    static std::string ChosenName();

private:
    engine::Routine SignIn(Action callBack);
    engine::Routine FetchMe(Action callBack);
    void TakeAccount(const PlayerAccount& account);

    std::optional<PlayerAccount> _account;
};

}  // namespace game
