#pragma once
// A web request as the services describe it, before anything is sent. The HTTP client takes it from
// here.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;
    std::string method;  // as given: "GET", "POST", ...
    std::vector<std::pair<std::string, std::string>> headers;  // name, value; sent in this order
    std::string body;    // raw bytes; empty = no body
    int timeoutSeconds = 0;  // whole seconds; 0 = no time-out
    // Empty: the reply is collected in memory. Otherwise the reply body is streamed into this file
    // (written to a temporary name and renamed when complete, so a broken download leaves no torn file).
    std::string downloadFile;
    // Redirects are never followed for requests that carry the publisher's token; others may opt in.
    bool followRedirects = false;
};

}  // namespace platform
