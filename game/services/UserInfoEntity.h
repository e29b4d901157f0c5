// UserInfoEntity: a ranking table as the ranking server sends it — a list of rows
// (Param), each one player's name, ids, country, VIP tier and progress. Rows are read
// from the server's JSON by member name without regard to letter case; members the
// game does not know are ignored and absent ones keep their defaults.
//
// What must stay true: Sort orders by Level, highest first, keeps the received order
// among equal levels, and numbers the rows 1, 2, 3, ... in that order.
#pragma once

#include <string>
#include <vector>

namespace game {

class UserInfoEntity {
public:
    /// One ranking row; the fields in their upload order.
    struct Param {
        std::string Name;
        std::string UserId;
        std::string Id_Facebook;
        std::string UrlAvatar;
        std::string Country;
        int Vip_Tier = 0;
        int Rank = 0;
        int Level = 0;
        int Star = 0;
        int Endless_Point = 0;
        bool IsMe = false;
    };

    std::vector<Param> Params;

    /// Stable by Level, highest first; Rank = the 1-based position.
    void Sort();
    /// Reads a getRankTable reply ({"data": [rows]}); false (and `reason`) when it is no row list.
    static bool FromReply(const std::string& body, UserInfoEntity& out, std::string& reason);
};

}  // namespace game
