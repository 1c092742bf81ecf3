#include "platform/http/HttpTask.h"

namespace platform {
namespace {

struct Awaited {
    bool done = false;
    HttpResponse reply;
};

// Cancels the request when the task is stopped before the reply came, so the callback can never
// reach the destroyed frame.
struct CancelUnlessDone {
    HttpClient& client;
    HttpClient::RequestId id;
    const Awaited& awaited;
    ~CancelUnlessDone() {
        if (!awaited.done) client.Cancel(id);
    }
};

}  // namespace

engine::Task SendAndWait(HttpClient& client, HttpRequest request, HttpResponse& reply) {
    // Plain pointers into this frame: GCC 12 mishandles non-trivial temporaries of a co_await
    // expression when the task is stopped while it waits there.
    Awaited awaited;
    Awaited* state = &awaited;
    const HttpClient::RequestId id = client.Send(request, [state](const HttpResponse& r) {
        state->reply = r;
        state->done = true;
    });
    CancelUnlessDone guard{client, id, awaited};
    std::function<bool()> arrived = [state] { return state->done; };
    co_await engine::Until(std::move(arrived));
    reply = std::move(awaited.reply);
}

}  // namespace platform
