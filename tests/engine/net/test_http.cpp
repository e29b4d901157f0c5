// The game's HTTP over libcurl against a loopback server: forms and headers as sent,
// answers as received, and every way a request ends without one — no transport, no
// server, too slow, too large, abandoned — each ending in bounded time as a failure.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/Http.h"

namespace {

using Clock = std::chrono::steady_clock;

class HttpLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        _server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            _lastBody = req.body;
            _lastAuth = req.get_header_value("Authorization");
            _lastType = req.get_header_value("Content-Type");
            res.status = 201;
            res.set_content("got " + std::to_string(req.body.size()), "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 150 && !_stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Http::SetTransport(engine::Http::CreateCurlTransport());
        ASSERT_NE(engine::Http::Transport(), nullptr);
    }
    void TearDown() override {
        engine::Http::SetTransport(nullptr);
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Polls as frames would, for at most `seconds` of real time.
    static bool Wait(engine::HttpCall& call, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!call.Done()) {
            if (Clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::string _lastBody, _lastAuth, _lastType;
};

TEST_F(HttpLoopback, AFormIsSentInOrderWithItsHeadersAndTheAnswerComesBack) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = Url("/echo");
    request.form = {{"data[name]", "Zoë & co"}, {"data[limit]", "30"}, {"empty", ""}};
    request.headers = {"Authorization: Bearer abc"};
    engine::HttpCall call = engine::Http::Send(request);
    ASSERT_TRUE(Wait(call, 5));
    ASSERT_TRUE(call.Response().Ok()) << call.Response().error;
    EXPECT_EQ(call.Response().status, 201);
    EXPECT_EQ(_lastBody, "data%5Bname%5D=Zo%C3%AB%20%26%20co&data%5Blimit%5D=30&empty=");
    EXPECT_EQ(_lastAuth, "Bearer abc");
    EXPECT_EQ(_lastType, "application/x-www-form-urlencoded");
    EXPECT_EQ(call.Response().body, "got " + std::to_string(_lastBody.size()));

    engine::HttpRequest json;
    json.method = "POST";
    json.url = Url("/echo");
    json.body = R"({"events": []})";
    json.contentType = "application/json";
    engine::HttpCall raw = engine::Http::Send(json);
    ASSERT_TRUE(Wait(raw, 5));
    EXPECT_EQ(_lastBody, json.body);
    EXPECT_EQ(_lastType, "application/json");
}

TEST_F(HttpLoopback, EveryFailureEndsInBoundedTimeAsAFailure) {
    struct Case {
        const char* what;
        std::string url;
        float timeout;
        size_t maxBytes;
        int status;
    };
    const Case cases[] = {
        {"too slow", Url("/slow"), 0.3f, 1 << 20, 0},
        {"too large", Url("/big"), 5.0f, 1000, 0},
        {"an HTTP error", Url("/missing"), 5.0f, 1 << 20, 404},
        {"nobody listening", "http://127.0.0.1:9/", 2.0f, 1 << 20, 0},
        {"not http", "file:///etc/passwd", 2.0f, 1 << 20, 0},
    };
    for (const Case& c : cases) {
        engine::HttpRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeout;
        request.maxResponseBytes = c.maxBytes;
        const auto start = Clock::now();
        engine::HttpCall call = engine::Http::Send(request);
        ASSERT_TRUE(Wait(call, c.timeout + 3)) << c.what;
        EXPECT_FALSE(call.Response().Ok()) << c.what;
        EXPECT_EQ(call.Response().status, c.status) << c.what;
        if (c.status == 0) {
            EXPECT_FALSE(call.Response().error.empty()) << c.what;
            EXPECT_TRUE(call.Response().body.empty()) << c.what;
        }
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), c.timeout + 2.5) << c.what;
    }
}

TEST_F(HttpLoopback, AnAbandonedCallCancelsItsTransferAndAReplacedTransportFailsItsCalls) {
    {
        engine::HttpRequest request;
        request.url = Url("/slow");
        engine::HttpCall call = engine::Http::Send(request);
        call.Done();
        EXPECT_EQ(engine::Http::Transport()->Pending(), 1u);
    }
    EXPECT_EQ(engine::Http::Transport()->Pending(), 0u) << "the call went, so did its transfer";

    engine::HttpRequest request;
    request.url = Url("/slow");
    engine::HttpCall pending = engine::Http::Send(request);
    engine::Http::SetTransport(nullptr);
    ASSERT_TRUE(pending.Done()) << "offline now: the call ends at once";
    EXPECT_FALSE(pending.Response().Ok());
    engine::HttpCall offline = engine::Http::Send(request);
    ASSERT_TRUE(offline.Done());
    EXPECT_EQ(offline.Response().error, "offline");
    engine::Http::SetTransport(engine::Http::CreateCurlTransport());
    EXPECT_TRUE(pending.Done());
    EXPECT_EQ(engine::Http::Transport()->Pending(), 0u) << "an old call never reaches the new transport";
}

}  // namespace
