/*
 * Fills in a request from its arguments without checking them, and logs for the header's body
 * template, whose empty result on failure would make GetRequest leave out both body and content
 * type.
 */
#include "shell/persistence/RequestBuilder.h"

#include "shell/persistence/Logger.h"

namespace Tarvex::Utils {

platform::HttpRequest GetRequest(std::string_view URL, std::string_view method, std::optional<std::string_view> token,
                                 std::string_view bodyRaw, int timeout) {
    platform::HttpRequest request;
    request.url = URL;
    request.method = method;
    if (token) request.headers.emplace_back("Tarvex-Token", *token);
    if (!bodyRaw.empty()) {
        request.body = bodyRaw;
        request.headers.emplace_back("Content-Type", "application/json");
    }
    request.timeoutSeconds = timeout;
    return request;
}

}  // namespace Tarvex::Utils

// Lets the template in the header report a failure without naming Logger there.
void Tarvex::detail::LogBodyFailure(std::string_view message) {
    Logger::Error("cannot write the request body: " + std::string(message), Logger::TAG);
}
