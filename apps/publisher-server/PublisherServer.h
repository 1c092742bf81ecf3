#pragma once
// A stand-in for the publisher's API server, for integration tests and desktop runs. It listens on
// 127.0.0.1 only, answers every endpoint the game's services use with plausible replies, records
// every request, and can be told per endpoint to reply otherwise or to fail in the ways a phone
// network fails.
//
// Endpoints (paths below the base address http://127.0.0.1:<port>/):
//   POST game/config               configuration request: {"message": <address of the current document>}
//   GET  config/documents/<name>   configuration documents (SetDocument); "current.json" by default
//   GET  game/proxy?link=<address> the proxy; it only reaches documents of this server
//   POST player/auth               user id: {"txuid": "tx-<n>"}, one id per developerDeviceId
//   POST tracking/event            event batches; 400 unless the body is a JSON object (valid UTF-8)
//                                  with a "subMessages" list, sent as application/json
//   POST tracking/xpromo           cross-promotion event batches, checked the same way
//   POST tracking/impression       ad impressions
//   POST player/promo/fetch/v2     the campaign list, whose sheets and pings are served below
//   GET  promo/sheets/<name>       campaign sprite sheets (PNG)
//   GET  promo/ping/<kind>/<id>    impression and click pings
//   POST player/push/registration  push token registration
//   POST rc/build                  newest build number: {"message": "<number>"}
// Every POST must carry the header "Tarvex-Token" with the server's token, else it gets 401.
// The three configurable paths of the game's data (configuration request, event batches, user id)
// are game/config, tracking/event and player/auth.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace publisher {

enum class FailureKind {
    NONE,
    HTTP_STATUS,     // reply with `status` and a short JSON body
    DELAY,           // wait `delayMs` before the normal reply (set it past the client's time-out)
    RESET,           // send the headers, then close the connection before the body
    BROKEN_JSON,     // status 200 with a body that is not JSON
    TRUNCATED_JSON,  // status 200 with the first half of the normal body
    SLOW_DRIP,       // the normal reply, one byte every `delayMs`
};

struct Failure {
    Failure(FailureKind kind = FailureKind::NONE, int status = 500, int delayMs = 0, int count = -1, int every = 1)
        : kind(kind), status(status), delayMs(delayMs), count(count), every(every) {}
    FailureKind kind;
    int status;   // HTTP_STATUS
    int delayMs;  // DELAY: before the reply; SLOW_DRIP: between bytes
    int count;    // how many of the matching requests fail; -1 = all of them
    int every;    // only every n-th request to the endpoint, counted from SetFailure: the 1st, the (1+n)-th, ...
};

struct Reply {
    Reply(int status = 200, std::string body = {}, std::string contentType = "application/json",
          std::string location = {})
        : status(status), body(std::move(body)), contentType(std::move(contentType)), location(std::move(location)) {}
    int status;
    std::string body;
    std::string contentType;
    std::string location;  // non-empty: sent as the "Location" header (for redirects)
};

struct RecordedRequest {
    std::string endpoint;  // as in the list above, e.g. "game/config", "config/documents"
    std::string method;
    std::string path;      // with the query
    // Names as sent; the token's value is recorded as "<valid>" or "<invalid>", never in clear.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::string Header(const std::string& name) const;  // "" when missing; name without case
};

class PublisherServer {
public:
    struct Options {
        std::string token;    // expected "Tarvex-Token"
        std::string logFile;  // JSON lines, one per request, appended (a torn last line is ended on start); empty = in memory only
    };

    explicit PublisherServer(Options options);
    ~PublisherServer();  // stops
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    // Listens on 127.0.0.1:`port` (0 = a free port the system picks) on a thread of its own and
    // returns once connections are accepted. False when the port cannot be had, the listener did not
    // come up within 10 s, or the server already runs.
    bool Start(int port = 0);
    // Ends waits and drips under way, closes the port and joins the thread. Safe to call twice.
    void Stop();
    int Port() const { return port; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>/"

    // Replies instead of the default: SetReply for every later request to `endpoint`, QueueReply for
    // the next one only (queued replies go first).
    void SetReply(const std::string& endpoint, Reply reply);
    void QueueReply(const std::string& endpoint, Reply reply);
    void SetFailure(const std::string& endpoint, Failure failure);
    void ClearFailures();
    // Serves `body` at config/documents/<name>.
    void SetDocument(const std::string& name, std::string body);
    // Serves `bytes` at promo/sheets/<name>.
    void SetSheet(const std::string& name, std::string bytes);

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(const std::string& endpoint) const;

private:
    using DefaultReply = std::function<Reply(const httplib::Request&)>;
    void Route(const std::string& method, const std::string& pattern, const std::string& endpoint,
               bool needsToken, DefaultReply makeDefault);
    void Serve(const std::string& endpoint, bool needsToken, const DefaultReply& makeDefault,
               const httplib::Request& request, httplib::Response& response);
    void Deliver(const Reply& reply, const Failure& failure, httplib::Response& response);
    bool WaitUnlessStopping(int milliseconds);
    void Record(RecordedRequest record);
    Reply ProxyReply(const httplib::Request& request);
    Reply AuthReply(const httplib::Request& request);
    Reply CampaignsReply() const;

    Options options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> listenEnded = true;  // the listen thread has returned (or never ran)
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Reply> replies;
    std::map<std::string, std::deque<Reply>> queued;
    std::map<std::string, Failure> failures;
    std::map<std::string, int> requestCounts;
    std::map<std::string, std::string> documents;
    std::map<std::string, std::string> sheets;
    std::map<std::string, std::string> userIds;
    std::vector<RecordedRequest> requests;
};

}  // namespace publisher
