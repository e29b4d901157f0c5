#include "engine/net/Http.h"

#include <curl/curl.h>

#include <map>

namespace engine {

namespace {

// libcurl's multi interface: every transfer non-blocking, moved on by Poll.
class CurlTransport : public HttpTransport {
public:
    CurlTransport() : _multi(curl_multi_init()) {}
    ~CurlTransport() override {
        for (auto& [id, t] : _transfers) Release(t);
        curl_multi_cleanup(_multi);
    }
    bool Valid() const { return _multi != nullptr; }

    uint64_t Start(const HttpRequest& request) override {
        const uint64_t id = ++_nextId;
        Transfer& t = _transfers[id];
        t.limit = request.maxResponseBytes;
        t.easy = curl_easy_init();
        if (!t.easy) {
            t.done = true;
            t.response.error = "cannot start a transfer";
            return id;
        }
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        const long ms = static_cast<long>(request.timeoutSeconds * 1000.0f);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms > 0 ? ms : 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms > 0 ? ms : 1L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransport::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "quorvex");
        if (request.method == "POST") {
            t.body = request.form.empty() && !request.body.empty() ? request.body : Http::EncodeForm(request.form);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
            const std::string type =
                !request.contentType.empty() ? request.contentType : "application/x-www-form-urlencoded";
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + type).c_str());
        }
        for (const std::string& h : request.headers) t.headers = curl_slist_append(t.headers, h.c_str());
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
        if (curl_multi_add_handle(_multi, e) != CURLM_OK) {
            t.done = true;
            t.response.error = "cannot queue the transfer";
        }
        return id;
    }

    void Poll() override {
        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(_multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto it = _transfers.find(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv)));
            if (it == _transfers.end()) continue;
            Transfer& t = it->second;
            t.done = true;
            if (msg->data.result != CURLE_OK) {
                t.response.error =
                    t.tooLarge ? "the answer is larger than allowed" : curl_easy_strerror(msg->data.result);
                t.response.body.clear();
            } else {
                long status = 0;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                t.response.status = static_cast<int>(status);
            }
            Release(t);
        }
    }

    bool Take(uint64_t id, HttpResponse& out) override {
        auto it = _transfers.find(id);
        if (it == _transfers.end()) {
            out = HttpResponse{0, "", "unknown transfer"};
            return true;
        }
        if (!it->second.done) return false;
        out = std::move(it->second.response);
        _transfers.erase(it);
        return true;
    }

    void Cancel(uint64_t id) override {
        auto it = _transfers.find(id);
        if (it == _transfers.end()) return;
        Release(it->second);
        _transfers.erase(it);
    }

    size_t Pending() const override {
        size_t n = 0;
        for (const auto& [id, t] : _transfers) n += t.done ? 0 : 1;
        return n;
    }

private:
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        HttpResponse response;
        size_t limit = 0;
        bool tooLarge = false;
        bool done = false;
    };

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (t->response.body.size() + bytes > t->limit) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(_multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    CURLM* _multi;
    uint64_t _nextId = 0;
    std::map<uint64_t, Transfer> _transfers;
};

}  // namespace

HttpCall::HttpCall(HttpCall&& o) noexcept
    : _id(std::exchange(o._id, 0)),
      _transportGeneration(o._transportGeneration),
      _done(o._done),
      _response(std::move(o._response)) {}

HttpCall& HttpCall::operator=(HttpCall&& o) noexcept {
    if (this == &o) return *this;
    if (_id && !_done && Http::s_transport && _transportGeneration == Http::s_generation)
        Http::s_transport->Cancel(_id);
    _id = std::exchange(o._id, 0);
    _transportGeneration = o._transportGeneration;
    _done = o._done;
    _response = std::move(o._response);
    return *this;
}

HttpCall::~HttpCall() {
    if (_id && !_done && Http::s_transport && _transportGeneration == Http::s_generation)
        Http::s_transport->Cancel(_id);
}

bool HttpCall::Done() {
    if (_done) return true;
    if (!Http::s_transport || _transportGeneration != Http::s_generation) {
        _done = true;
        _response = HttpResponse{0, "", "offline"};
        return true;
    }
    Http::s_transport->Poll();
    if (Http::s_transport->Take(_id, _response)) _done = true;
    return _done;
}

HttpCall Http::Send(const HttpRequest& request) {
    HttpCall call;
    call._transportGeneration = s_generation;
    if (!s_transport) {
        call._done = true;
        call._response = HttpResponse{0, "", "offline"};
        return call;
    }
    call._id = s_transport->Start(request);
    return call;
}

void Http::SetTransport(std::unique_ptr<HttpTransport> transport) {
    s_transport = std::move(transport);
    ++s_generation;
}

HttpTransport* Http::Transport() { return s_transport.get(); }

std::unique_ptr<HttpTransport> Http::CreateCurlTransport() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) return nullptr;
    auto transport = std::make_unique<CurlTransport>();
    if (!transport->Valid()) return nullptr;
    return transport;
}

std::string Http::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    static const char* hex = "0123456789ABCDEF";
    const auto escape = [](const std::string& s, std::string& out) {
        for (unsigned char c : s) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        escape(name, out);
        out += '=';
        escape(value, out);
    }
    return out;
}

}  // namespace engine
