#pragma once
// The game's HTTP client: requests are started at once and never block a frame; their completions are
// delivered on the main thread by Pump(), which the engine calls once per frame (see HttpSystem).
// Implementations: CurlHttpClient for the game and ScriptedHttpClient for unit tests.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/http/HttpRequest.h"

namespace platform {

struct HttpResponse {
    long status = 0;              // HTTP status; 0 when no reply came
    bool isNetworkError = false;  // no (complete) reply: refused, reset, time-out, bad address, unwritable file
    bool isHttpError = false;     // a reply with a status of 400 or above
    std::string error;            // what went wrong, for the log; never contains the request's headers
    std::string body;             // the reply (text or bytes), unless it was streamed into a file
    // Success as the services count it: no network error, no HTTP error and status 200.
    bool Succeeded() const { return !isNetworkError && !isHttpError && status == 200; }
};

class HttpClient {
public:
    using RequestId = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    // Starts the request; `onDone` runs on a later Pump (never inside Send), exactly once unless the
    // request is cancelled. Returns an id for Cancel (never 0).
    virtual RequestId Send(const HttpRequest& request, Callback onDone) = 0;
    // Drops the request: its callback is never called and a download's temporary file is removed.
    // Unknown or finished ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    // Moves transfers on and delivers finished ones. Main thread, once per frame.
    virtual void Pump() = 0;
    // Requests sent and neither delivered nor cancelled yet.
    virtual size_t PendingCount() const = 0;
};

}  // namespace platform
