// The game with its server, over loopback: a launch against quorvex-server in this
// process (remote settings, sign-in and its kept token, the player's row, the rank
// dialog with its rows and pictures, analytics uploads), and launches against no
// server, a server that answers garbage or errors, and one that is too slow — each
// must still reach Main and stay playable, with nothing shown that did not arrive.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/GameSettings.h"
#include "game/app/RemoteConfigManager.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogRank.h"
#include "game/dialogs/DialogSupplyDrop.h"
#include "game/dialogs/RankItem.h"
#include "game/e2e/LaunchTestSupport.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/replay/Replay.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/FacebookHelper.h"
#include "game/services/PlayServiceController.h"
#include "game/services/PlayerAccount.h"
#include "game/services/RemoteImage.h"
#include "game/services/VideoADS.h"
#include "server/QuorvexServer.h"
#include "server/SqliteStore.h"
#include "server/Tokens.h"
#include "support/LogCapture.h"
#include "support/ScreenProbe.h"

namespace {

using launch_test::Launch;

// A returning player's record in a fresh data folder, and the game's HTTP on libcurl.
class Online : public ::testing::Test, protected test_support::ScreenProbe {
protected:
    Online() : dir(launch_test::FreshDataDir("online")) {
        engine::NullAudioBackend::Install();
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        returning.PlayerProfile.VipRank = 1;
        returning.BestKillEnemy = 77;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        EXPECT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
        engine::Http::SetTransport(engine::Http::CreateCurlTransport());
        game::RemoteImage::Clear();
    }
    ~Online() override {
        engine::Http::SetTransport(nullptr);
        game::RemoteImage::Clear();
        game::GameSettings::Current() = {};
    }

    // Starts the game pointed at `server` (after the boot has read the settings).
    std::unique_ptr<Launch> Start(const std::string& server, bool draw = false) {
        auto launch = std::make_unique<Launch>(dir, draw ? Backend() : nullptr);
        game::GameSettings::Current().Server = server;
        game::GameSettings::Current().PlayerName = "Ada Lovelace";
        return launch;
    }

    // Runs frames, with a little real time in each so loopback answers arrive.
    static bool FramesUntil(Launch& launch, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            launch.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    static game::DialogRank* Rank() { return game::GameController::DialogManager->DialogRank(); }

    std::filesystem::path dir;
};

// quorvex-server on a free loopback port, over a database in memory.
struct LocalServer {
    explicit LocalServer(const std::filesystem::path& folder,
                         const std::function<void(server::ServerOptions&)>& tweak = {}) {
        settings = (folder / "server-settings.json").string();
        std::ofstream(settings) << R"({"ad_type": 1, "is_showbanner": true})";
        store.Migrate();
        server::ServerOptions options;
        options.port = 0;
        options.settingsFile = settings;
        options.rateBurst = 1000;
        // These launches check the client's requests, not proof by replay (test_server does):
        // rows and scores from loopback are taken as the load tool's are.
        options.trustLoopbackClaims = true;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            log += line + "\n";
        };
        if (tweak) tweak(options);
        http = std::make_unique<server::QuorvexServer>(store, options);
        std::string error;
        EXPECT_TRUE(http->Bind(error)) << error;
        http->Start();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(http->Port()); }
    std::string settings;
    server::SqliteStore store{":memory:"};
    std::unique_ptr<server::QuorvexServer> http;
    std::mutex mutex;
    std::string log;
};

// A new endless best and a NORMAL stage won go to the server with their replay, packed,
// and stand once the server's verifier (here a stand-in that keeps what it was given
// and passes it) has passed them; a run below the best and a HARD win are not sent, and
// a refused one is dropped with its code in the log, not tried again.
TEST_F(Online, ProvingMatchesTravelWithTheirReplayAndARefusalIsDroppedWithItsCode) {
    const std::string received = (dir / "verifier-input.txt").string();
    game::ReplayResult verified;
    verified.Outcome = "defeat";
    verified.Kills = 80;
    game::ReplayResult won;
    won.Outcome = "victory";
    LocalServer local(dir, [&](server::ServerOptions& options) {
        options.trustLoopbackClaims = false;
        options.contentHash = "00c0ffee00c0ffee";
        options.verifier.Command = {"/bin/sh", "-c",
                                    "cat > " + received + "; if grep -q '\"Match\":\"stage\"' " + received +
                                        "; then echo '" + server::WorkerReplyLine("MATCH", "", won) + "'; else echo '" +
                                        server::WorkerReplyLine("MATCH", "", verified) + "'; fi"};
    });
    test_support::LogCapture log(engine::LogLevel::Debug);
    auto launch = Start(local.Url());
    ASSERT_TRUE(launch->UntilOpen("Main"));
    game::FacebookHelper& social = *game::GameController::FacebookHelper;
    social.LoginWithCallBack({});
    ASSERT_TRUE(FramesUntil(
        *launch, [&social] { return social.IsLoggedIn(); }, 600));
    const auto account = local.store.AccountByPublicId(social.MyInfo.UserId);
    ASSERT_TRUE(account);
    local.store.RaiseProgress(*account, {8, 0});  // endless is open for this account

    game::Replay run;
    run.Header.Content = "00c0ffee00c0ffee";
    run.Header.Match = game::ReplayMatch::ENDLESS;
    run.Header.Record.Ships = {{0, 3, 0, true}};
    run.Header.Record.Subs = {{0, 0, 0, true}};
    run.Header.Record.Cores = {{0, 0, 0, true}};
    run.Events = {{5, game::ReplayEvent::Kind::DOWN, 0, 100, 200, 0}};
    run.Result.Outcome = "defeat";
    run.Result.Kills = 80;  // past the record's best of 77
    run.Result.Steps = 600;
    game::Replay below = run;
    below.Result.Kills = 60;
    game::Replay otherContent = run;
    otherContent.Header.Content = "0123456789abcdef";

    game::PlayServiceController& games = *game::GameController::PlayServiceController;
    games.OnMatchReplay(below);
    games.OnMatchReplay(run);
    // Taken by the server, and known to be taken by the game.
    const auto taken = [&] {
        return local.store.Progress(*account).BestEndless == 80 &&
               log.Contains("verified and took replay?board=endless&score=80");
    };
    ASSERT_TRUE(FramesUntil(*launch, taken, 1200)) << [&] {
        std::string all;
        for (const std::string& line : log.lines) all += line + "\n";
        return all + local.log;
    }();
    std::ifstream in(received, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), game::WriteReplay(run));

    // With the proof taken, the player's row goes again (and the server now takes it).
    const auto rowTaken = [&local] {
        std::lock_guard lock(local.mutex);
        return local.log.find("POST /quorvex-server/updateInfo.php 200") != std::string::npos;
    };
    EXPECT_TRUE(FramesUntil(*launch, rowTaken, 1200));

    // Stage 9 won in NORMAL proves it; the same win in HARD is not sent.
    game::Replay stage = run;
    stage.Header.Match = game::ReplayMatch::STAGE;
    stage.Header.Stage = 9;
    stage.Result.Outcome = "victory";
    game::Replay hard = stage;
    hard.Header.Mode = 1;
    games.OnMatchReplay(hard);
    games.OnMatchReplay(stage);
    ASSERT_TRUE(FramesUntil(
        *launch, [&] { return local.store.Progress(*account).CompletedStage == 9; }, 1200));

    games.OnMatchReplay(otherContent);
    ASSERT_TRUE(FramesUntil(
        *launch, [&log] { return log.Contains("OTHER_CONTENT"); }, 1200));
    EXPECT_TRUE(log.Contains("dropped"));
    launch->Frames(120);
    const auto uploads = [&local] {
        std::lock_guard lock(local.mutex);
        size_t n = 0;
        for (size_t at = local.log.find("POST /quorvex-server/replay"); at != std::string::npos;
             at = local.log.find("POST /quorvex-server/replay", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(uploads(), 3u);  // the run, the stage, then the refused one once; never the others
    EXPECT_EQ(local.store.Progress(*account).BestEndless, 80);
    launch->Quit();
}

TEST_F(Online, SettingsSignInTheOwnRowAndTheRankDialogComeFromTheServer) {
    LocalServer local(dir);
    // Two players already on the board.
    for (auto [name, level] : {std::pair{"Grace", 20}, {"Linus", 3}}) {
        const auto account = local.store.CreateAccount(server::RandomHex(8), name, server::RandomHex(8));
        local.store.PutRankRow(account, {account.PublicId, name, "fr", 3, level, 40, 9});
    }
    test_support::LogCapture log(engine::LogLevel::Debug);
    auto launch = Start(local.Url(), true);
    ASSERT_TRUE(launch->UntilOpen("Main"));
    game::RemoteConfigManager* config = game::RemoteConfigManager::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsFetchedSuccess);
    EXPECT_EQ(config->GetInt(game::RemoteConfigParamater::AD_TYPE), 1);
    EXPECT_TRUE(config->GetBool(game::RemoteConfigParamater::IS_SHOWBANNER));
    EXPECT_EQ(game::DataManager::Instance().Record().PlayerProfile.CurrentCountryCode, "")
        << "loopback has no country: the language table stays in use";

    game::FacebookHelper* social = game::GameController::FacebookHelper.get();
    ASSERT_NE(social, nullptr);
    EXPECT_FALSE(social->IsLoggedIn());
    game::DialogRank* rank = Rank();
    ASSERT_NE(rank, nullptr);
    rank->Show();
    ASSERT_TRUE(FramesUntil(
        *launch, [&] { return rank->ListPlayer.size() == 2; }, 600));
    EXPECT_TRUE(rank->ButtonLoginFb->gameObject()->activeSelf()) << "signed out: the sign-in button";
    EXPECT_FALSE(rank->MyInfoItem->gameObject()->activeSelf());

    // Sign in from the dialog: the account is kept, the own row shows and is uploaded.
    rank->ButtonLoginFb->onClick.Invoke();
    ASSERT_TRUE(FramesUntil(
        *launch, [&] { return social->IsLoggedIn() && rank->ListPlayer.size() == 3; }, 900))
        << "signed in " << social->IsLoggedIn() << ", rows " << rank->ListPlayer.size() << "\n"
        << [&log] {
               std::string out;
               for (const std::string& line : log.lines)
                   if (line.find("analytics") == std::string::npos) out += line + "\n";
               return out;
           }();
    EXPECT_FALSE(rank->ButtonLoginFb->gameObject()->activeSelf());
    EXPECT_TRUE(rank->MyInfoItem->gameObject()->activeSelf());
    EXPECT_EQ(rank->MyInfoItem->Info().Name, "Ada Lovelace");
    const auto rows = local.store.RankTable(30, "");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Name, "Ada Lovelace");
    EXPECT_EQ(rows[2].EndlessPoint, 77);
    EXPECT_EQ(rows[2].VipTier, 1);
    EXPECT_EQ(rank->ListPlayer[0]->Info().Name, "Grace");
    EXPECT_EQ(rank->ListPlayer[0]->Info().Rank, 1);

    const auto kept = game::PlayerAccount::Load();
    ASSERT_TRUE(kept);
    struct stat info {};
    ASSERT_EQ(::stat((dir / game::PlayerAccount::FILE_NAME).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the token is readable by the player only";
    EXPECT_FALSE(log.Contains(kept->Token)) << "the token never reaches the log";
    {
        std::lock_guard lock(local.mutex);
        EXPECT_EQ(local.log.find(kept->Token), std::string::npos);
    }

    // The pictures arrive: avatars on the rows.
    ASSERT_TRUE(FramesUntil(
        *launch, [&] { return rank->ListPlayer[0]->ImageAvatar->sprite != nullptr; }, 600));
    launch->Frames(2);
    Shoot("online_rank.png");
    EXPECT_GT(Count(60, 300, 600, 300, [](test_support::Rgb c) { return c.sum() > 600; }), 500) << "row texts";

    launch->Quit();
}

TEST_F(Online, AKeptAccountIsSignedInAtTheNextLaunchAndARevokedOneIsForgotten) {
    LocalServer local(dir);
    {
        auto launch = Start(local.Url());
        ASSERT_TRUE(launch->UntilOpen("Main"));
        game::GameController::FacebookHelper->LoginWithCallBack({});
        ASSERT_TRUE(FramesUntil(
            *launch, [] { return game::GameController::FacebookHelper->IsLoggedIn(); }, 600));
        // The games service's leaderboards take the signed-in player's scores.
        game::GameController::PlayServiceController->PostScore(123);
        game::GameController::PlayServiceController->PostLevel(7);
        const auto posted = [&local] {
            return local.store.Leaderboard("endless", 5).size() == 1 && local.store.Leaderboard("level", 5).size() == 1;
        };
        ASSERT_TRUE(FramesUntil(*launch, posted, 600));
        EXPECT_EQ(local.store.Leaderboard("endless", 5)[0].Score, 123);
        EXPECT_EQ(local.store.Leaderboard("level", 5)[0].Name, "Ada Lovelace");

        // Analytics reach the server in a batch, signed as the player's, within one upload interval.
        game::AnalyticsController::LogEvent("open_star_chest");
        game::AnalyticsController::LogEvent("use_booster", "stage", 3.0f);
        launch->Frames(static_cast<int>(game::AnalyticsUploader::FLUSH_SECONDS * 60));
        const auto uploaded = [&local] {
            for (const server::StoredEvent& e : local.store.Events(1000))
                if (e.Name == "use_booster") return true;
            return false;
        };
        ASSERT_TRUE(FramesUntil(*launch, uploaded, 600));
        int64_t last = 0;
        EXPECT_TRUE(game::AnalyticsLog::Unsent(10, last).empty()) << "what the server took is marked sent";
    }
    {
        auto launch = Start(local.Url());
        ASSERT_TRUE(launch->UntilOpen("Main"));
        EXPECT_TRUE(game::GameController::FacebookHelper->IsLoggedIn());
        // Signed in, the Main screen sends the player's row as it opens.
        ASSERT_TRUE(FramesUntil(
            *launch, [&] { return local.store.RankTable(30, "").size() == 1; }, 600));
        EXPECT_EQ(local.store.RankTable(30, "")[0].Name, "Ada Lovelace");
    }
    // A server that no longer knows the token (a fresh database).
    LocalServer other(dir);
    auto launch = Start(other.Url());
    ASSERT_TRUE(launch->UntilOpen("Main"));
    ASSERT_TRUE(FramesUntil(
        *launch, [] { return !game::GameController::FacebookHelper->IsLoggedIn(); }, 600));
    EXPECT_FALSE(game::PlayerAccount::Load());
}

// What a server that misbehaves answers to every request.
enum class Fault { NONE_AT_ALL, GARBAGE, ERRORS, HALF_JSON, SLOW };

std::string FaultName(const ::testing::TestParamInfo<Fault>& info) {
    static const char* const names[] = {"Absent", "Garbage", "Errors", "HalfJson", "Slow"};
    return names[static_cast<int>(info.param)];
}

class Misbehaving : public Online, public ::testing::WithParamInterface<Fault> {};

TEST_P(Misbehaving, TheGameStillReachesMainAndShowsNothingThatDidNotArrive) {
    httplib::Server bad;
    const Fault fault = GetParam();
    bad.set_read_timeout(1, 0);
    std::atomic<bool> stop{false};
    const auto answer = [fault, &stop](const httplib::Request&, httplib::Response& res) {
        switch (fault) {
            case Fault::GARBAGE:
                res.set_content("\x89<html>not what you asked for", "text/html");
                break;
            case Fault::ERRORS:
                res.status = 500;
                res.set_content(R"({"data": []})", "application/json");
                break;
            case Fault::HALF_JSON:
                res.set_content(R"({"data": [{"name": "x"}, )", "application/json");
                break;
            case Fault::SLOW:
                for (int i = 0; i < 150 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                res.set_content(R"({"values": {"ad_type": 2}})", "application/json");
                break;
            case Fault::NONE_AT_ALL:
                break;
        }
    };
    bad.Get(".*", answer);
    bad.Post(".*", answer);
    std::string url = "http://127.0.0.1:9";  // nothing listens there
    std::thread serving;
    if (fault != Fault::NONE_AT_ALL) {
        const int port = bad.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([&bad] { bad.listen_after_bind(); });
        while (!bad.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        url = "http://127.0.0.1:" + std::to_string(port);
    }
    {
        auto launch = Start(url);
        ASSERT_TRUE(launch->UntilOpen("Main", 1200)) << "the splash gives up on the settings in time";
        game::RemoteConfigManager* config = game::RemoteConfigManager::Instance();
        EXPECT_FALSE(config->IsFetchedSuccess);
        EXPECT_EQ(config->GetInt(game::RemoteConfigParamater::AD_TYPE), 0) << "the defaults stay";

        game::FacebookHelper* social = game::GameController::FacebookHelper.get();
        bool signedIn = false;
        social->LoginWithCallBack([&signedIn] { signedIn = true; });
        game::DialogRank* rank = Rank();
        rank->Show();
        FramesUntil(
            *launch, [] { return false; }, 120);
        EXPECT_FALSE(signedIn) << "no callback on failure";
        EXPECT_FALSE(social->IsLoggedIn());
        EXPECT_TRUE(rank->ListPlayer.empty());
        EXPECT_TRUE(rank->ImageLoad->gameObject()->activeSelf()) << "the loading indicator stays";
        EXPECT_EQ(game::DataManager::Instance().Record().PlayerProfile.CurrentCountryCode, "");
        EXPECT_FALSE(game::PlayerAccount::Load());
        rank->Hide();
        launch->Frames(10);
        EXPECT_EQ(launch->screen(), "Main");
    }
    stop = true;
    if (serving.joinable()) {
        bad.stop();
        serving.join();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, Misbehaving,
                         ::testing::Values(Fault::NONE_AT_ALL, Fault::GARBAGE, Fault::ERRORS, Fault::HALF_JSON,
                                           Fault::SLOW),
                         FaultName);

TEST_F(Online, OfflineTheRankDialogSaysSoAndSignInIsOff) {
    auto launch = Start("");
    ASSERT_TRUE(launch->UntilOpen("Main", 400)) << "offline, the splash does not wait for settings";
    game::DialogRank* rank = Rank();
    ASSERT_NE(rank, nullptr);
    rank->Show();
    launch->Frames(30);
    EXPECT_FALSE(rank->ButtonLoginFb->gameObject()->activeSelf());
    EXPECT_TRUE(rank->TextStatus->gameObject()->activeSelf());
    EXPECT_TRUE(rank->ListPlayer.empty());
}

TEST_F(Online, TheSupplyDropCardFillsItsBarThenOffersCollectAndPaysOnce) {
    auto launch = Start("", true);
    ASSERT_TRUE(launch->UntilOpen("Main", 400));
    int granted = 0;
    game::AdsController::Instance().ShowReward([&granted] { ++granted; });
    game::DialogSupplyDrop* card = game::GameController::DialogManager->DialogSupplyDrop();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->gameObject()->activeSelf());
    launch->Frames(60);
    EXPECT_FALSE(card->ButtonCollect->gameObject()->activeSelf()) << "not before the bar is full";
    EXPECT_GT(card->ImageBar->fillAmount, 0.2f);
    EXPECT_LT(card->ImageBar->fillAmount, 0.5f);
    launch->Frames(static_cast<int>(game::DialogSupplyDrop::SUPPLY_DROP_SECONDS * 60));
    ASSERT_TRUE(card->ButtonCollect->gameObject()->activeSelf());
    Shoot("supply_drop.png");
    EXPECT_GT(Count(130, 650, 460, 60, [](test_support::Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }), 3000)
        << "the full gold bar";
    EXPECT_EQ(granted, 0);
    card->ButtonCollect->onClick.Invoke();
    card->ButtonCollect->onClick.Invoke();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    game::AdsController::Instance().Reset();
}

TEST_F(Online, TheGemVideoPaysItsGemsAndVipPointsOnlyForACollectedDrop) {
    auto launch = Start("");
    ASSERT_TRUE(launch->UntilOpen("Main", 400));
    game::DataGame& record = game::DataManager::Instance().Record();
    const int gems = record.PlayerProfile.Gem;
    const int vip = record.PlayerProfile.VipPoint;
    engine::GameObject* holder = engine::GameObject::Create("GemVideo");
    game::VideoADS* video = holder->AddComponent<game::VideoADS>();
    game::DialogSupplyDrop* card = game::GameController::DialogManager->DialogSupplyDrop();
    video->Press();
    card->PressSkip();
    EXPECT_EQ(record.PlayerProfile.Gem, gems) << "skipped: nothing";
    video->Press();
    launch->Frames(static_cast<int>(game::DialogSupplyDrop::SUPPLY_DROP_SECONDS * 60) + 5);
    card->PressCollect();
    EXPECT_EQ(record.PlayerProfile.Gem, gems + game::VideoADS::VIDEO_GEMS);
    EXPECT_EQ(record.PlayerProfile.VipPoint, vip + game::VideoADS::VIDEO_VIP_POINTS);
    game::AdsController::Instance().Reset();
}

}  // namespace
