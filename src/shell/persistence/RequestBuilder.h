#pragma once
// Requests to the publisher's server, described but not sent (the HTTP client sends them).
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"
#include "shell/persistence/SaveRecord.h"

namespace Tarvex::Utils {

// A request for `URL` with `method` as given ("GET", "POST"...). A token (even an empty one) adds the
// header "Tarvex-Token"; a non-empty `bodyRaw` becomes the body with "Content-Type: application/json".
// `timeout` in whole seconds.
platform::HttpRequest GetRequest(std::string_view URL, std::string_view method, std::optional<std::string_view> token,
                                 std::string_view bodyRaw, int timeout);

// The UTF-8 bytes of the record's JSON text, as its SaveRecord writes it. Empty, with an error log,
// when the record cannot be written.
template <class T>
std::string GetBodyRawFromSerializeClass(const T& data);

}  // namespace Tarvex::Utils

namespace Tarvex::detail {
void LogBodyFailure(std::string_view message);
}

template <class T>
std::string Tarvex::Utils::GetBodyRawFromSerializeClass(const T& data) {
    std::string json;
    std::string error;
    if (!Tarvex::detail::RecordToJson(data, json, error)) {
        Tarvex::detail::LogBodyFailure(error);
        return {};
    }
    return json;
}
