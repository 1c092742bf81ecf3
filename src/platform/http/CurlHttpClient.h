#pragma once
// The device's HTTP client over libcurl's multi interface. Pump() does the transfers' work that is
// ready without waiting, so a frame never blocks on the network. Only http and https are spoken;
// TLS peers are always verified; redirects are followed only when the request opts in and carries
// no "Tarvex-Token" header, so the token never leaves the address it was meant for.
#include <map>
#include <memory>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;  // drops every transfer still running without calling back
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(const HttpRequest& request, Callback onDone) override;
    void Cancel(RequestId id) override;
    void Pump() override;
    size_t PendingCount() const override;

private:
    struct Transfer;

    void* multi = nullptr;  // CURLM*, kept out of this header
    RequestId nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> running;
    // Requests refused before they reached the network; reported on the next Pump.
    std::vector<std::pair<RequestId, std::pair<Callback, HttpResponse>>> refused;
};

}  // namespace platform
