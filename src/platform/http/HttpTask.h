#pragma once
// Waiting for a web request inside a frame task:
//
//   platform::HttpResponse reply;
//   co_await platform::SendAndWait(client, request, reply);
//
// The client must outlive the task. Stopping the task while it waits cancels the request.
#include "engine/core/Task.h"
#include "platform/http/HttpClient.h"

namespace platform {

// Sends `request` and ends on the frame in which its reply was delivered; `reply` is then set.
engine::Task SendAndWait(HttpClient& client, HttpRequest request, HttpResponse& reply);

}  // namespace platform
