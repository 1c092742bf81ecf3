/*
 * Runs a local HTTP server whose replies and failures a test can script. Start registers the
 * routes, binds the port and gives the accept loop a thread; Stop ends the waits and joins it.
 * Each routed request goes through Serve, which records it, checks the token, picks a scripted or
 * default reply, and hands it with any failure that is due to Deliver. One mutex guards the
 * documents, scripts, counters and records that request threads share with the caller's thread. It
 * is not recursive, so Serve lets go of it before it makes a default reply or delivers.
 */
#include "publisher-server/PublisherServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "publisher-server/PngSheet.h"

namespace publisher {
namespace {

constexpr const char* TOKEN_HEADER = "Tarvex-Token";
constexpr const char* LOOPBACK = "127.0.0.1";

// The document handed out until a test says otherwise: a short level list and the stock switches.
constexpr const char* CURRENT_DOCUMENT = R"({"cfgId":"server-config","pushNotificationMinLevel":15,"debugCode":"sos",)"
                                         R"("reviewLevel":5,"showCrossPromote":true,"levelsData":["Sample","Sample"],)"
                                         R"("adsFrequencyDef":{"Banner":0,"Interstitial":60,"RetryTime":2,)"
                                         R"("WaitingTime":2,"NumOfRetry":2},"hasPoop":true,"showAds":true})";
constexpr int CAMPAIGN_COUNT = 3;
// A sheet holds 4 x 2 = 8 cells; CampaignsReply announces the cell size as "64x64".
constexpr uint32_t SHEET_WIDTH = 256, SHEET_HEIGHT = 128, SHEET_CELL = 64;

// Compares without case. The characters go in as unsigned char because tolower is undefined for
// negative values.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The library files the socket's addresses among the headers; they were never sent.
bool IsConnectionNote(const std::string& name) {
    return name == "LOCAL_ADDR" || name == "LOCAL_PORT" || name == "REMOTE_ADDR" || name == "REMOTE_PORT";
}

Reply Json(const nlohmann::json& value) { return {200, engine::WriteJson(value), "application/json"}; }

// An event batch is taken only as the game must send it: a JSON object of UTF-8 text, announced as
// JSON, with its events in a list. Anything else is refused as a bad request, as the real server does.
Reply BatchReply(const httplib::Request& request) {
    // The match is exact: "application/json; charset=utf-8" is refused too.
    if (request.get_header_value("Content-Type") != "application/json")
        return {400, R"({"message":"the body is not announced as application/json"})"};
    // With exceptions turned off, text that does not parse yields a discarded value, which is no
    // object and so falls into the 400 below.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("subMessages") || !body["subMessages"].is_array())
        return {400, R"({"message":"the body is not a batch of events in UTF-8 JSON"})"};
    return Json({{"message", "ok"}});
}

std::string ToJsonLine(const RecordedRequest& record) {
    nlohmann::ordered_json line;
    line["method"] = record.method;
    line["path"] = record.path;
    line["endpoint"] = record.endpoint;
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    // A name sent twice keeps its last value in the log line, while the record in memory holds
    // both.
    for (const auto& [name, value] : record.headers) headers[name] = value;
    line["headers"] = headers;
    line["body"] = record.body;
    return engine::WriteJson(line);
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

PublisherServer::PublisherServer(Options o) : options(std::move(o)) {
    // A log that a killed process left with a torn last record gets that line ended, so the records
    // appended from here on each stand on a line of their own.
    if (!options.logFile.empty()) {
        // Opened at its end, so tellg gives the size. A missing or empty log has no line to end
        // and is left alone.
        std::ifstream log(options.logFile, std::ios::binary | std::ios::ate);
        if (log && log.tellg() > 0) {
            log.seekg(-1, std::ios::end);
            if (log.get() != '\n') std::ofstream(options.logFile, std::ios::app) << '\n';
        }
    }
    documents["current.json"] = CURRENT_DOCUMENT;
    for (int i = 0; i < CAMPAIGN_COUNT; ++i)
        sheets[std::to_string(i) + ".png"] = MakeCheckerPng(SHEET_WIDTH, SHEET_HEIGHT, SHEET_CELL);
}

PublisherServer::~PublisherServer() { Stop(); }

// The port is 0 until Start has bound one, so replies that carry links build them per request
// instead of ahead of time.
std::string PublisherServer::BaseUrl() const { return "http://" + std::string(LOOPBACK) + ":" + std::to_string(port) + "/"; }

bool PublisherServer::Start(int wantedPort) {
    // A non-null server is the mark of a running one; Stop and a failed bind reset it, after which
    // Start may be called again.
    if (server) return false;
    server = std::make_unique<httplib::Server>();
    // An idle kept-open connection is given up after a second, so it does not hold up Stop for
    // long.
    server->set_keep_alive_timeout(1);
    {
        std::lock_guard lock(mutex);
        // Clears what an earlier Stop left behind; otherwise each delay after a restart would end
        // at once.
        stopping = false;
    }

    // The functions given to Route run with the mutex free, so those that read shared maps lock it
    // themselves.
    Route("POST", "/game/config", "game/config", true, [this](const httplib::Request&) {
        return Json({{"message", BaseUrl() + "config/documents/current.json"}});
    });
    Route("GET", R"(/config/documents/(.+))", "config/documents", false, [this](const httplib::Request& request) {
        std::lock_guard lock(mutex);
        auto it = documents.find(request.matches[1].str());
        if (it == documents.end()) return Reply{404, R"({"message":"no such document"})"};
        return Reply{200, it->second};
    });
    Route("GET", "/game/proxy", "game/proxy", false, [this](const httplib::Request& request) { return ProxyReply(request); });
    Route("POST", "/player/auth", "player/auth", true, [this](const httplib::Request& request) { return AuthReply(request); });
    for (const char* endpoint : {"tracking/event", "tracking/xpromo"})
        Route("POST", std::string("/") + endpoint, endpoint, true,
              [](const httplib::Request& request) { return BatchReply(request); });
    for (const char* endpoint : {"tracking/impression", "player/push/registration"})
        Route("POST", std::string("/") + endpoint, endpoint, true,
              [](const httplib::Request&) { return Json({{"message", "ok"}}); });
    Route("POST", "/player/promo/fetch/v2", "player/promo/fetch/v2", true,
          [this](const httplib::Request&) { return CampaignsReply(); });
    Route("GET", R"(/promo/sheets/(.+))", "promo/sheets", false, [this](const httplib::Request& request) {
        std::lock_guard lock(mutex);
        auto it = sheets.find(request.matches[1].str());
        if (it == sheets.end()) return Reply{404, R"({"message":"no such sheet"})"};
        return Reply{200, it->second, "image/png"};
    });
    Route("GET", R"(/promo/ping/(.+))", "promo/ping", false, [](const httplib::Request&) { return Reply{200, "", "text/plain"}; });
    Route("POST", "/rc/build", "rc/build", true, [](const httplib::Request&) { return Json({{"message", "1"}}); });

    // Binding is apart from listening, so the port is known, and a failure can be reported, before
    // a thread exists.
    port = wantedPort == 0 ? server->bind_to_any_port(LOOPBACK) : (server->bind_to_port(LOOPBACK, wantedPort) ? wantedPort : -1);
    if (port <= 0) {
        server.reset();
        port = 0;
        return false;
    }
    // httplib's stop() only reaches a server whose accept loop has begun, so Start returns once it
    // has: a Stop that follows at once can never be lost while the thread is still on its way in.
    listenEnded = false;
    // The flag is cleared before the thread starts because the thread sets it. Cleared afterwards,
    // it could wipe out the news of a listener that ended at once, and the loop below would wait
    // its full 10 seconds.
    thread = std::thread([this] {
        server->listen_after_bind();
        listenEnded = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server->is_running() && !listenEnded && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server->is_running()) {
        Stop();
        return false;
    }
    return true;
}

// The order matters: waiting handlers are woken first, since the listener cannot finish while they
// sleep, and the server is destroyed only after the join, because the thread still uses it.
void PublisherServer::Stop() {
    if (!server) return;
    {
        // Set under the mutex so that a handler between testing the flag and falling asleep cannot
        // miss the wake-up.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // A listener still on its way into its accept loop would miss a single stop(): keep asking.
    while (thread.joinable() && !listenEnded) {
        server->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (thread.joinable()) thread.join();
    server.reset();
}

// The endpoint, not the pattern, is the key for scripts, failures and counters, so all documents
// under config/documents share one entry. The handler holds copies of its arguments, as it
// outlives this call.
void PublisherServer::Route(const std::string& method, const std::string& pattern, const std::string& endpoint,
                            bool needsToken, DefaultReply makeDefault) {
    auto handler = [this, endpoint, needsToken, makeDefault](const httplib::Request& request, httplib::Response& response) {
        Serve(endpoint, needsToken, makeDefault, request, response);
    };
    if (method == "GET") server->Get(pattern, handler);
    else server->Post(pattern, handler);
}

void PublisherServer::Serve(const std::string& endpoint, bool needsToken, const DefaultReply& makeDefault,
                            const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record{endpoint, request.method, request.target, {}, request.body};
    // Stays false when the header is absent, so such a request is refused even if the expected
    // token is empty.
    bool tokenValid = false;
    for (const auto& [name, value] : request.headers) {
        if (IsConnectionNote(name)) continue;
        if (SameName(name, TOKEN_HEADER)) {
            tokenValid = value == options.token;
            record.headers.emplace_back(name, tokenValid ? "<valid>" : "<invalid>");
        } else {
            record.headers.emplace_back(name, value);
        }
    }
    // Recorded ahead of the token check, so refused requests show up in the records too. They do
    // not reach the counter below and use up no failure or queued reply.
    Record(std::move(record));

    if (needsToken && !tokenValid) {
        response.status = 401;
        response.set_content(R"({"message":"missing or wrong token"})", "application/json");
        return;
    }

    Failure failure;
    Reply reply;
    bool scripted = false;
    {
        std::lock_guard lock(mutex);
        // Counts from 0 and goes on without a failure set; SetFailure starts it afresh.
        const int index = requestCounts[endpoint]++;
        auto f = failures.find(endpoint);
        // With every = 3 and count = 2, indexes 0 and 3 fail, the 1st and 4th requests; count is
        // then 0 and the entry has no more effect. A count of -1 is never lowered, and max keeps
        // an every of 0 from dividing by zero.
        if (f != failures.end() && f->second.count != 0 && index % std::max(1, f->second.every) == 0) {
            failure = f->second;
            if (f->second.count > 0) --f->second.count;
        }
        auto q = queued.find(endpoint);
        // A queued reply is used up even when this request is due to fail, so a failure with
        // HTTP_STATUS swallows it.
        if (q != queued.end() && !q->second.empty()) {
            reply = std::move(q->second.front());
            q->second.pop_front();
            scripted = true;
        } else if (auto r = replies.find(endpoint); r != replies.end()) {
            reply = r->second;
            scripted = true;
        }
    }
    // Made after the lock is released, since makers such as AuthReply take the same mutex.
    if (!scripted) reply = makeDefault(request);
    Deliver(reply, failure, response);
}

// Kinds that return inside the switch have set up the whole response themselves; NONE and a
// finished DELAY go on to the plain reply at the end.
void PublisherServer::Deliver(const Reply& reply, const Failure& failure, httplib::Response& response) {
    switch (failure.kind) {
    case FailureKind::HTTP_STATUS:
        response.status = failure.status;
        response.set_content(R"({"message":"failure"})", "application/json");
        return;
    case FailureKind::DELAY:
        // A stop during the wait leaves the response without the reply.
        if (!WaitUnlessStopping(failure.delayMs)) return;
        break;
    case FailureKind::RESET:
        // The length announced, then nothing: the client sees the connection end mid-reply.
        response.status = 200;
        // The extra byte keeps the announced length above 0 for an empty body, so the provider is
        // still asked for data and can refuse.
        response.set_content_provider(reply.body.size() + 1, reply.contentType,
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    case FailureKind::BROKEN_JSON:
        response.status = 200;
        response.set_content(R"({"message": "half, "cfgId": ]})", "application/json");
        return;
    case FailureKind::TRUNCATED_JSON:
        response.status = 200;
        // Half is rounded down: 7 bytes are cut to 3.
        response.set_content(reply.body.substr(0, reply.body.size() / 2), reply.contentType);
        return;
    case FailureKind::SLOW_DRIP: {
        response.status = reply.status;
        // The provider runs after this method has returned, when the caller's reply is gone, so it
        // shares ownership of a copy.
        auto body = std::make_shared<std::string>(reply.body);
        const int pause = failure.delayMs;
        response.set_content_provider(body->size(), reply.contentType,
                                      [this, body, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                          // Each call waits, then sends the single byte at offset,
                                          // so a 40-byte body with a pause of 50 ms takes about 2
                                          // seconds. Returning false on a stop breaks off the
                                          // transfer.
                                          if (!WaitUnlessStopping(pause)) return false;
                                          return sink.write(body->data() + offset, 1);
                                      });
        return;
    }
    case FailureKind::NONE:
        break;
    }
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    response.set_content(reply.body, reply.contentType);
}

// True when the full time has passed, false when a stop cut it short or had already begun. The
// mutex is released during the sleep, so other requests are served meanwhile.
bool PublisherServer::WaitUnlessStopping(int milliseconds) {
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping; });
}

void PublisherServer::Record(RecordedRequest record) {
    std::lock_guard lock(mutex);
    // The stream is closed at the end of the statement, so each line is handed to the file before
    // the next request is recorded. The lock keeps lines from mixing and in the same order as the
    // list.
    if (!options.logFile.empty()) std::ofstream(options.logFile, std::ios::app) << ToJsonLine(record) << '\n';
    requests.push_back(std::move(record));
}

Reply PublisherServer::ProxyReply(const httplib::Request& request) {
    // A missing parameter gives an empty string, which fails the prefix test and ends in the 404.
    const std::string link = request.get_param_value("link");
    const std::string prefix = BaseUrl() + "config/documents/";
    if (!link.starts_with(prefix)) return {404, R"({"message":"the proxy only reaches this server"})"};
    std::string name = link.substr(prefix.size());
    // Cuts a query or fragment: "current.json?v=2" looks up "current.json". With neither present,
    // find_first_of gives npos and the whole name stays.
    name = name.substr(0, name.find_first_of("?#"));
    std::lock_guard lock(mutex);
    auto it = documents.find(name);
    if (it == documents.end()) return {404, R"({"message":"no such document"})"};
    return {200, it->second};
}

Reply PublisherServer::AuthReply(const httplib::Request& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return {400, R"({"message":"the body is not a JSON object"})"};
    // A body without the field counts as the device "", so all such callers share one user id.
    const std::string device = body.value("developerDeviceId", "");
    std::lock_guard lock(mutex);
    auto [it, added] = userIds.try_emplace(device, "");
    // The size already includes the new entry, so the first device gets "tx-1" and the second
    // "tx-2". Entries are never removed, which keeps the numbers unique, also across a Stop and
    // Start.
    if (added) it->second = "tx-" + std::to_string(userIds.size());
    return Json({{"txuid", it->second}});
}

Reply PublisherServer::CampaignsReply() const {
    nlohmann::ordered_json campaigns = nlohmann::ordered_json::array();
    const std::string base = BaseUrl();
    for (int i = 0; i < CAMPAIGN_COUNT; ++i) {
        const std::string id = "campaign-" + std::to_string(i);
        // The sheet names must match the keys the constructor fills, "0.png" to "2.png", or the
        // image links would end in a 404.
        campaigns.push_back({{"imageLink", base + "promo/sheets/" + std::to_string(i) + ".png"},
                             {"clickedLink", base + "promo/ping/click/" + id},
                             {"name", "Game " + std::to_string(i)},
                             {"impressionLink", base + "promo/ping/impression/" + id},
                             {"campaignId", id},
                             {"bundleId", "com.example.game" + std::to_string(i)},
                             {"appId", std::to_string(1000 + i)},
                             {"resolution", std::to_string(SHEET_CELL) + "x" + std::to_string(SHEET_CELL)}});
    }
    return {200, engine::WriteJson(campaigns)};
}

// Stays in force until replaced by another call; queued replies still go before it.
void PublisherServer::SetReply(const std::string& endpoint, Reply reply) {
    std::lock_guard lock(mutex);
    replies[endpoint] = std::move(reply);
}

void PublisherServer::QueueReply(const std::string& endpoint, Reply reply) {
    std::lock_guard lock(mutex);
    queued[endpoint].push_back(std::move(reply));
}

// An endpoint has one failure at a time, so a new one replaces the old. The counter restarts so
// that the very next request counts as the 1st.
void PublisherServer::SetFailure(const std::string& endpoint, Failure failure) {
    std::lock_guard lock(mutex);
    failures[endpoint] = failure;
    requestCounts[endpoint] = 0;
}

// Replies already being delivered keep their own copy of the failure, so a drip under way goes on.
void PublisherServer::ClearFailures() {
    std::lock_guard lock(mutex);
    failures.clear();
}

// Both config/documents and game/proxy read this map, so a change shows in both from the next
// request on.
void PublisherServer::SetDocument(const std::string& name, std::string body) {
    std::lock_guard lock(mutex);
    documents[name] = std::move(body);
}

void PublisherServer::SetSheet(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex);
    sheets[name] = std::move(bytes);
}

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<RecordedRequest> PublisherServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::vector<RecordedRequest> PublisherServer::Requests(const std::string& endpoint) const {
    std::lock_guard lock(mutex);
    std::vector<RecordedRequest> matching;
    // Keeps the order in which requests were recorded; the endpoint must match exactly, without a
    // leading slash.
    for (const auto& r : requests)
        if (r.endpoint == endpoint) matching.push_back(r);
    return matching;
}

}  // namespace publisher
