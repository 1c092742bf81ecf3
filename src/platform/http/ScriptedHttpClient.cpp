/*
 * Pairs each request with its reply already in Send: first from the queue for its exact address,
 * then from the shared queue, else a network error. The pair waits in `pending` until Pump, so
 * replies queued later cannot change it, and a cancelled request has still used up its reply.
 */
#include "platform/http/ScriptedHttpClient.h"

#include <algorithm>

#include "platform/storage/AtomicFile.h"

namespace platform {

void ScriptedHttpClient::QueueReply(const std::string& url, HttpResponse reply) { byUrl[url].push_back(std::move(reply)); }

void ScriptedHttpClient::QueueReply(HttpResponse reply) { inOrder.push_back(std::move(reply)); }

HttpResponse ScriptedHttpClient::Ok(std::string body) { return Status(200, std::move(body)); }

HttpResponse ScriptedHttpClient::Status(long status, std::string body) {
    HttpResponse reply;
    reply.status = status;
    // Status 404 becomes an HTTP error reading "HTTP 404"; 302 sets no error flag, yet Succeeded()
    // is false because it requires 200.
    reply.isHttpError = status >= 400;
    if (reply.isHttpError) reply.error = "HTTP " + std::to_string(status);
    reply.body = std::move(body);
    return reply;
}

HttpResponse ScriptedHttpClient::NetworkError(std::string error) {
    HttpResponse reply;
    reply.isNetworkError = true;
    reply.error = std::move(error);
    return reply;
}

HttpClient::RequestId ScriptedHttpClient::Send(const HttpRequest& request, Callback onDone) {
    journal.push_back(request);
    HttpResponse reply = NetworkError("no scripted reply for " + request.url);
    auto it = byUrl.find(request.url);
    // An address whose replies are used up keeps an empty queue in the map, so finding the entry
    // is not enough.
    if (it != byUrl.end() && !it->second.empty()) {
        reply = std::move(it->second.front());
        it->second.pop_front();
    } else if (!inOrder.empty()) {
        reply = std::move(inOrder.front());
        inOrder.pop_front();
    }
    pending.push_back({nextId, request, std::move(onDone), std::move(reply)});
    return nextId++;
}

void ScriptedHttpClient::Cancel(RequestId id) {
    std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
}

void ScriptedHttpClient::Pump() {
    // Taking the whole list first lets callbacks send new requests without disturbing this loop;
    // those wait for the next Pump.
    std::vector<Pending> due = std::move(pending);
    pending.clear();
    for (Pending& p : due) {
        if (!p.request.downloadFile.empty() && p.reply.Succeeded()) {
            if (!WriteFileAtomic(p.request.downloadFile, p.reply.body, &p.reply.error)) p.reply.isNetworkError = true;
            p.reply.body.clear();
        }
        if (p.onDone) p.onDone(p.reply);
    }
}

}  // namespace platform
