#pragma once
// A web request as the services describe it, before anything is sent. The HTTP client takes it from
// here; the reply is always collected in memory.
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
};

}  // namespace platform
