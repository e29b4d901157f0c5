// PlayerAccount: the signed-in account as the game keeps it — the public id, the
// display name and the secret token the server gave at sign-in — in account.json in
// the data folder, readable by the player only. The token goes to the server in the
// Authorization header of the requests that need it and nowhere else: never into a
// log line, a ranking row or an analytics event.
//
// What must stay true: a save is atomic (written aside, then renamed), so a crash
// never leaves half an account; a file that cannot be read is no account (the player
// signs in again) and is left where it is.
#pragma once

#include <optional>
#include <string>

namespace game {

struct PlayerAccount {
    std::string Id;
    std::string Name;
    std::string Token;

    /// File name in the data folder.
    static constexpr const char* FILE_NAME = "account.json";

    /// The account kept in the data folder, if there is a readable one.
    static std::optional<PlayerAccount> Load();
    /// Keeps `account` in the data folder; false (logged) when it cannot be written.
    static bool Save(const PlayerAccount& account);
    /// Forgets the kept account.
    static void Forget();
    /// The header line that carries the token.
    std::string AuthorizationHeader() const { return "Authorization: Bearer " + Token; }
};

}  // namespace game
