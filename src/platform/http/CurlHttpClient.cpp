/*
 * Runs HTTP transfers on one libcurl multi handle. Send either configures a Transfer and puts it
 * in `running`, or places a ready-made failure in `refused`; both wait there under the request's
 * id. Pump advances the transfers, turns finished ones into responses, settles their download
 * files, and calls the callbacks after its own bookkeeping is done. A Transfer owns what libcurl
 * points into while working, so its easy handle must leave the multi handle before the Transfer is
 * destroyed.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/AsciiCase.h"
#include "platform/http/WebAddress.h"

namespace platform {
namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;

// Sets libcurl up once per process, however many clients are constructed; the constructor calls it
// before creating its multi handle.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool CarriesToken(const HttpRequest& request) {
    // HTTP header names are case-insensitive, so the name is lowered before it is compared.
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [](const auto& header) { return engine::AsciiLower(header.first) == "tarvex-token"; });
}

}  // namespace

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Callback onDone;
    HttpResponse response;
    std::string body;  // owned copy: libcurl reads it while the transfer runs
    std::filesystem::path file, partFile;
    std::FILE* out = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    // Must run after the easy handle has left the multi handle, since libcurl uses the header
    // list, body and error buffer until then. A `partFile` still set here means the download was
    // not completed, so the leftover is deleted.
    ~Transfer() {
        if (out) std::fclose(out);
        if (!partFile.empty()) {
            std::error_code ignored;
            std::filesystem::remove(partFile, ignored);
        }
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t Receive(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Returning fewer bytes than were offered makes libcurl abort, so a full disk ends the
        // transfer with an error instead of a truncated file.
        if (transfer->out) return std::fwrite(data, 1, bytes, transfer->out);
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    // Completes the download file: renamed into place after a full 2xx reply, removed otherwise.
    void FinishFile() {
        if (!out) return;
        // fclose comes first in the condition so that the file is closed whatever the outcome, and
        // a failed final flush counts as incomplete. Integer division picks the 2xx range: 204 /
        // 100 is 2, 304 / 100 is 3.
        const bool complete = std::fclose(out) == 0 && !response.isNetworkError && response.status / 100 == 2;
        out = nullptr;
        std::error_code error;
        if (complete) std::filesystem::rename(partFile, file, error);
        if (complete && !error) {
            // With the name cleared, the destructor has nothing left to delete.
            partFile.clear();
            return;
        }
        if (complete) {
            // The server's reply was good but the file could not be put in place, so even a status
            // of 200 is reported as a failure.
            response.isNetworkError = true;
            response.error = "cannot store the download as '" + file.string() + "': " + error.message();
        }
        std::filesystem::remove(partFile, error);
        partFile.clear();
    }
};

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
    multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // libcurl wants easy handles detached before they are cleaned up, and the multi handle cleaned
    // up last.
    for (auto& [id, transfer] : running) curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
    running.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpClient::RequestId CurlHttpClient::Send(const HttpRequest& request, Callback onDone) {
    const RequestId id = nextId++;
    // Queues the failure for Pump instead of calling back from inside Send. It moves `onDone`
    // away, so each use must return immediately.
    auto refuse = [&](std::string why) {
        HttpResponse response;
        response.isNetworkError = true;
        response.error = std::move(why);
        refused.push_back({id, {std::move(onDone), std::move(response)}});
        return id;
    };
    if (!IsWebAddress(request.url)) return refuse("only http and https addresses are allowed");

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return refuse("cannot start a transfer");
    CURL* easy = transfer->easy;

    if (!request.downloadFile.empty()) {
        transfer->file = request.downloadFile;
        transfer->partFile = transfer->file;
        // "map.bin" is written as "map.bin.part" in the same folder, which keeps the later rename
        // within one file system.
        transfer->partFile += ".part";
        transfer->out = std::fopen(transfer->partFile.c_str(), "wb");
        if (!transfer->out) {
            // This transfer opened no file, so its destructor must not remove one of that name.
            transfer->partFile.clear();
            return refuse("cannot write '" + transfer->file.string() + "'");
        }
    }

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which do not mix well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets Pump get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    const bool follow = request.followRedirects && !CarriesToken(request);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    if (follow) curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);

    const std::string method = request.method.empty() ? "GET" : request.method;
    transfer->body = request.body;
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // CURLOPT_CUSTOMREQUEST changes only the verb, for example to PUT; the post fields set
        // below still supply the body.
        if (method == "POST") curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        // libcurl keeps this pointer rather than copying the bytes, hence the Transfer's own copy.
        // The size is given explicitly because a body may contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    }
    // libcurl adds "Expect: 100-continue" to larger bodies, which costs a round trip for nothing.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // On refusal `onDone` has not been moved yet, and leaving the function destroys the Transfer
    // together with its part file.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) return refuse("cannot start a transfer");
    transfer->onDone = std::move(onDone);
    running.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Cancel(RequestId id) {
    // An id is in `refused` or in `running`, never in both.
    std::erase_if(refused, [id](const auto& entry) { return entry.first == id; });
    auto it = running.find(id);
    if (it == running.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi), it->second->easy);
    running.erase(it);
}

void CurlHttpClient::Pump() {
    auto* m = static_cast<CURLM*>(multi);
    int stillRunning = 0;
    curl_multi_perform(m, &stillRunning);

    std::vector<std::pair<Callback, HttpResponse>> finished;
    // Refused requests are reported ahead of the transfers that finished in this Pump.
    for (auto& [id, entry] : refused) finished.push_back(std::move(entry));
    refused.clear();

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        HttpResponse& response = transfer->response;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
        // Copied now because the message does not survive curl_multi_remove_handle below.
        const CURLcode result = message->data.result;
        if (result != CURLE_OK) {
            response.isNetworkError = true;
            // libcurl does not fill the error buffer for every failure; the generic text for the
            // code stands in when it is empty.
            response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
        } else if (response.status >= 400) {
            response.isHttpError = true;
            response.error = "HTTP " + std::to_string(response.status);
        }
        // Needs the status and error flags set above, and may itself turn the response into a
        // network error, so it runs before the response is moved out.
        transfer->FinishFile();
        curl_multi_remove_handle(m, message->easy_handle);
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& e) { return e.second.get() == transfer; });
        // Moved out first, because erasing the entry destroys the Transfer that holds both.
        finished.emplace_back(std::move(transfer->onDone), std::move(response));
        running.erase(it);
    }
    // Callbacks last: they may send or cancel requests of their own.
    for (auto& [onDone, response] : finished)
        if (onDone) onDone(response);
}

size_t CurlHttpClient::PendingCount() const { return running.size() + refused.size(); }

}  // namespace platform
