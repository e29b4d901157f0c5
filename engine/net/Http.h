// Http: asynchronous HTTP for the game. A request is started with Http::Send and
// answered later on the main thread; nothing in a frame ever blocks on the network.
// The transport (libcurl's multi interface by default) is polled whenever a pending
// call is asked whether it is done, which a routine does once a frame:
//
//   engine::HttpCall call = engine::Http::Send(request);
//   co_await engine::WaitUntil([&call] { return call.Done(); });
//   if (call.Response().Ok()) ...
//
// What must stay true:
// - Every request has a time limit (HttpRequest::timeoutSeconds) and a size limit on
//   its answer (maxResponseBytes); past either it ends as a failure, never hangs.
// - A call that goes away (its routine stopped, its behaviour destroyed) cancels its
//   transfer; no answer is ever delivered to a call that no longer exists.
// - Without a transport (SetTransport(nullptr)) every request fails at once: the game
//   plays offline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    /// Form fields, sent in this order as application/x-www-form-urlencoded (POST).
    std::vector<std::pair<std::string, std::string>> form;
    /// A raw body instead of a form (with its content type).
    std::string body;
    std::string contentType;
    /// Extra header lines ("Name: value").
    std::vector<std::string> headers;
    float timeoutSeconds = 10.0f;
    size_t maxResponseBytes = 1 << 20;
};

struct HttpResponse {
    /// 0 when no HTTP answer came (no connection, time-out, cancelled, too large).
    int status = 0;
    std::string body;
    /// Why the request failed, when it did ("" for an HTTP answer).
    std::string error;
    /// An HTTP answer with a 2xx status.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// What carries requests: libcurl in the game, a scripted stand-in in tests.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Starts a transfer; the id names it until it is taken or cancelled.
    virtual uint64_t Start(const HttpRequest& request) = 0;
    /// Moves transfers on without blocking.
    virtual void Poll() = 0;
    /// True (and the answer in `out`) once transfer `id` has ended; the id is then forgotten.
    virtual bool Take(uint64_t id, HttpResponse& out) = 0;
    /// Abandons transfer `id`.
    virtual void Cancel(uint64_t id) = 0;
    /// Transfers still running.
    virtual size_t Pending() const = 0;
};

/// A request in flight, owned by whoever awaits it; destroying it cancels the transfer.
class HttpCall {
public:
    HttpCall() = default;
    HttpCall(HttpCall&& o) noexcept;
    HttpCall& operator=(HttpCall&& o) noexcept;
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall();

    /// Polls the transport; true once the answer (or the failure) is in.
    bool Done();
    /// The answer; meaningful once Done().
    const HttpResponse& Response() const { return _response; }

private:
    friend class Http;
    uint64_t _id = 0;
    uint64_t _transportGeneration = 0;
    bool _done = false;
    HttpResponse _response;
};

class Http {
public:
    /// Starts a request on the current transport.
    static HttpCall Send(const HttpRequest& request);
    /// Replaces the transport (null: offline); pending calls of the old one fail.
    static void SetTransport(std::unique_ptr<HttpTransport> transport);
    /// The current transport, or null.
    static HttpTransport* Transport();
    /// A libcurl transport, or null when libcurl cannot start.
    static std::unique_ptr<HttpTransport> CreateCurlTransport();
    /// Form encoding of `fields` (percent escapes, in order).
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

private:
    friend class HttpCall;
    static inline std::unique_ptr<HttpTransport> s_transport;
    static inline uint64_t s_generation = 1;
};

}  // namespace engine
