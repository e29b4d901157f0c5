// The server's verifier processes and the claim rules: the pool's bounds (a full pool
// answers BUSY, an overlong run is killed, a worker that says nothing readable is a
// failure, never a verdict), the packing of a replay body, and the record states an
// account could not have.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/services/ReplayPacking.h"
#include "server/ReplayClaims.h"
#include "server/VerifierPool.h"

namespace {

using server::WorkerReply;

// A worker that is a shell line, so each case says in one line how the worker behaves.
server::VerifierOptions Shell(const std::string& script, double runSeconds = 20) {
    server::VerifierOptions options;
    options.Command = {"/bin/sh", "-c", script};
    options.RunSeconds = runSeconds;
    return options;
}

const std::string GOOD_LINE =
    server::WorkerReplyLine("MATCH", "", game::ReplayResult{"defeat", 17, 12.5f, 3.0f, 40.0f, 750, 0xabcdef, {}});

TEST(VerifierPool, ReadsTheWorkersLineAndTurnsEverythingElseIntoAFailure) {
    struct Case {
        const char* what;
        std::string script;
        WorkerReply::Status status;
    };
    const Case cases[] = {
        {"a verdict after the whole replay was read", "cat >/dev/null; echo '" + GOOD_LINE + "'",
         WorkerReply::Status::DONE},
        {"a verdict before the replay was read", "echo '" + GOOD_LINE + "'", WorkerReply::Status::DONE},
        {"garbage", "cat >/dev/null; echo 'all fine, trust me'", WorkerReply::Status::FAILED},
        {"an unknown verdict",
         "cat >/dev/null; echo '{\"verdict\":\"PROBABLY\",\"message\":\"\",\"outcome\":\"\","
         "\"kills\":1,\"steps\":1}'",
         WorkerReply::Status::FAILED},
        {"nothing", "cat >/dev/null", WorkerReply::Status::FAILED},
        {"a crash after a verdict", "echo '" + GOOD_LINE + "'; kill -9 $$", WorkerReply::Status::FAILED},
        {"an endless stream", "yes MATCH", WorkerReply::Status::FAILED},
        {"a program that does not exist", "", WorkerReply::Status::FAILED},
    };
    // A replay larger than a pipe holds, so writing and reading must go on together.
    const std::string replay(512 * 1024, '7');
    for (const Case& c : cases) {
        server::VerifierOptions options = Shell(c.script);
        if (c.script.empty()) options.Command = {"/nonexistent/quorvex-server", "--verify-worker"};
        server::VerifierPool pool(options);
        const WorkerReply reply = pool.Verify(replay);
        EXPECT_EQ(reply.What, c.status) << c.what << ": " << reply.Message;
        if (c.status == WorkerReply::Status::DONE) {
            EXPECT_EQ(reply.Verdict, "MATCH") << c.what;
            EXPECT_EQ(reply.Result.Kills, 17) << c.what;
            EXPECT_EQ(reply.Result.Outcome, "defeat") << c.what;
            EXPECT_EQ(reply.Result.FinalHash, 0xabcdefu) << c.what;
        } else {
            EXPECT_FALSE(reply.Message.empty()) << c.what;
        }
        EXPECT_EQ(pool.Running(), 0) << c.what;
    }
}

TEST(VerifierPool, AWorkerPastItsTimeIsKilledAndReportedAsATimeout) {
    server::VerifierPool pool(Shell("exec sleep 600", 0.5));
    const WorkerReply reply = pool.Verify("replay");
    EXPECT_EQ(reply.What, WorkerReply::Status::TIMEOUT) << reply.Message;
    EXPECT_EQ(pool.Running(), 0);
}

TEST(VerifierPool, AFullPoolWithAFullQueueAnswersBusyAtOnce) {
    // The worker holds its slot until the test lets it go (it waits for its input to end).
    server::VerifierOptions options = Shell("while [ ! -e \"$0.go\" ]; do sleep 0.05; done; echo '" + GOOD_LINE + "'");
    char folder[] = "/tmp/quorvex-verifier-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string gate = std::string(folder) + "/gate";
    options.Command.push_back(gate);  // $0 of the script
    options.Workers = 1;
    options.QueueMax = 1;
    server::VerifierPool pool(options);

    std::atomic<int> done{0};
    std::vector<WorkerReply> replies(2);
    std::thread first([&] { replies[0] = pool.Verify("a"), ++done; });
    while (pool.Running() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::thread second([&] { replies[1] = pool.Verify("b"), ++done; });
    while (pool.Waiting() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // One running, one waiting: a third is turned away without waiting.
    const WorkerReply third = pool.Verify("c");
    EXPECT_EQ(third.What, WorkerReply::Status::BUSY);
    EXPECT_EQ(done.load(), 0);

    std::FILE* go = std::fopen((gate + ".go").c_str(), "w");
    ASSERT_TRUE(go);
    std::fclose(go);
    first.join();
    second.join();
    EXPECT_EQ(replies[0].What, WorkerReply::Status::DONE) << replies[0].Message;
    EXPECT_EQ(replies[1].What, WorkerReply::Status::DONE) << replies[1].Message;
    std::remove((gate + ".go").c_str());
    std::remove(folder);
}

TEST(ReplayPacking, PackedAndPlainBodiesUnpackAndDamagedOrBombsAreRefused) {
    const std::string text = "{\"format\":1}\n12 down 0 100 200\n{\"outcome\":\"defeat\"}\n";
    const std::string packed = game::PackReplay(text);
    ASSERT_LT(packed.size(), text.size() + 32);
    struct Case {
        const char* what;
        std::string body;
        game::UnpackStatus status;
    };
    std::string flipped = packed;
    flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
    const Case cases[] = {
        {"packed", packed, game::UnpackStatus::OK},
        {"plain", text, game::UnpackStatus::OK},
        {"cut short", packed.substr(0, packed.size() - 6), game::UnpackStatus::DAMAGED},
        {"a flipped byte", flipped, game::UnpackStatus::DAMAGED},
        {"trailing bytes", packed + "xx", game::UnpackStatus::DAMAGED},
        {"unpacks past the cap", game::PackReplay(std::string(game::MAX_REPLAY_TEXT + 1, '0')),
         game::UnpackStatus::TOO_LARGE},
        {"a body past the cap", std::string(game::MAX_REPLAY_BODY + 1, '0'), game::UnpackStatus::TOO_LARGE},
    };
    for (const Case& c : cases) {
        std::string out, reason;
        EXPECT_EQ(game::UnpackReplay(c.body, out, reason), c.status) << c.what << ": " << reason;
        if (c.status == game::UnpackStatus::OK)
            EXPECT_EQ(out, text) << c.what;
        else
            EXPECT_TRUE(out.empty() && !reason.empty()) << c.what;
    }
}

}  // namespace
