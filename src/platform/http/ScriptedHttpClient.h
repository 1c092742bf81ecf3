#pragma once
// A deterministic HTTP client for unit tests: replies are scripted in advance, each request is kept in
// a journal, and every reply is delivered on the first Pump after its Send, like a fast network.
#include <deque>
#include <map>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform {

class ScriptedHttpClient : public HttpClient {
public:
    // The next request for exactly `url` gets `reply`; replies for one address are used in order.
    void QueueReply(const std::string& url, HttpResponse reply);
    // The next request whose address has no scripted reply gets `reply`; used in order.
    void QueueReply(HttpResponse reply);
    // Ready-made replies.
    static HttpResponse Ok(std::string body);
    static HttpResponse Status(long status, std::string body = {});
    static HttpResponse NetworkError(std::string error = "connection refused");

    // Every request sent, in order (cancelled ones included).
    const std::vector<HttpRequest>& Journal() const { return journal; }

    // A request without any scripted reply fails as a network error. A successful reply to a request
    // with a downloadFile is written into that file and its body cleared, as the real client does.
    RequestId Send(const HttpRequest& request, Callback onDone) override;
    void Cancel(RequestId id) override;
    void Pump() override;
    size_t PendingCount() const override { return pending.size(); }

private:
    struct Pending {
        RequestId id;
        HttpRequest request;
        Callback onDone;
        HttpResponse reply;
    };
    std::map<std::string, std::deque<HttpResponse>> byUrl;
    std::deque<HttpResponse> inOrder;
    std::vector<HttpRequest> journal;
    std::vector<Pending> pending;
    RequestId nextId = 1;
};

}  // namespace platform
