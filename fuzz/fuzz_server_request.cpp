// What players and servers send: a ranking form as quorvex-server reads it (the form
// decoding and the row's field checks), the operator's settings file, and, on the
// game's side, a rank-table reply and a remote-settings answer. The first byte picks
// the reader; the rest is the input. Asserted on every input:
// - a row the server accepts is within every bound it promises (name 1 to
//   NAME_MAX_BYTES bytes, a two-letter country or none, level, stars, VIP tier and
//   endless score in range);
// - a refused form or reply says why, and a refused reply leaves the table unchanged;
// - an accepted settings file holds only booleans, 32-bit numbers and texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/app/RemoteConfigService.h"
#include "game/services/UserInfoEntity.h"
#include "server/RemoteSettings.h"
#include "server/Validation.h"

namespace {

std::vector<std::string> Seeds() {
    return {
        std::string("F") +
            "data%5Bname%5D=Ada&data%5Bcountry%5D=fr&data%5Bvip_tier%5D=1&data%5Blevel%5D=7&data%5Bstar%5D=20&"
            "data%5Bendless_point%5D=12&data%5Buserid%5D=&data%5Bisme%5D=1",
        "Fdata%5Blimit%5D=30&data%5Bcountry%5D=jr",
        R"(S{"ad_type": 1, "is_showbanner": true, "motd": "hi"})",
        R"(R{"data": [{"name": "Ada", "Level": 4, "STAR": "17", "isme": 1}, {}]})",
        R"(C{"values": {"ad_type": 4294967298, "is_showbanner": "yes"}})",
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked(Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char kind = static_cast<char>(data[0]);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string reason;
    switch (kind) {
        case 'F': {
            server::Form form;
            if (!server::ParseForm(input, form, reason)) {
                fuzz::Check(!reason.empty(), "a refused form says why");
                break;
            }
            fuzz::Check(form.size() <= server::FORM_FIELDS_MAX, "a form within its field count");
            reason.clear();
            const auto row = server::ReadRankForm(form, reason);
            if (!row) {
                fuzz::Check(!reason.empty(), "a refused row says why");
                break;
            }
            fuzz::Check(!row->Name.empty() && row->Name.size() <= server::NAME_MAX_BYTES, "a name within bounds");
            fuzz::Check(server::IsCountryCode(row->Country), "a country code or none");
            fuzz::Check(row->Level >= 0 && row->Level < server::CAMPAIGN_STAGES, "a level within the campaign");
            fuzz::Check(row->Star >= 0 && row->Star <= server::CAMPAIGN_STAGES * server::STARS_PER_STAGE,
                        "stars within the campaign's");
            fuzz::Check(row->VipTier >= 0 && row->VipTier <= server::VIP_TIER_MAX, "a VIP tier in range");
            fuzz::Check(row->EndlessPoint >= 0, "no negative count");
            break;
        }
        case 'S': {
            nlohmann::json values;
            if (!server::RemoteSettings::Parse(input, values, reason)) break;
            for (auto it = values.begin(); it != values.end(); ++it)
                fuzz::Check(
                    it->is_boolean() || it->is_string() ||
                        (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX),
                    "settings are booleans, 32-bit numbers or texts");
            break;
        }
        case 'R': {
            game::UserInfoEntity table;
            table.Params.resize(2);
            if (!game::UserInfoEntity::FromReply(input, table, reason)) {
                fuzz::Check(!reason.empty() && table.Params.size() == 2, "a refused reply changes nothing");
                break;
            }
            table.Sort();
            for (size_t i = 0; i < table.Params.size(); ++i)
                fuzz::Check(table.Params[i].Rank == static_cast<int>(i) + 1, "ranks number the rows");
            break;
        }
        case 'C': {
            game::RemoteConfigService service;
            service.Init({{"ad_type", "0"}, {"is_showbanner", "false"}});
            if (service.Complete(200, input, "")) service.Activate();
            (void)service.GetIntValue("ad_type");
            (void)service.GetBoolValue("is_showbanner");
            (void)service.GetStringValue("motd");
            break;
        }
        default:
            break;
    }
    return 0;
}
