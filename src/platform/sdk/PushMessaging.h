#pragma once
// The push-messaging SDK as the game's push front end uses it: a dependency check that must report
// "available" before anything else, then a token and incoming messages.
//
// Threads: the check's completion may run on a worker thread (the service must hand it to the main
// thread before it touches handlers or the log); the token and message handlers run on the main thread.
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class PushDependencyStatus {
    AVAILABLE,
    UNAVAILABLE_DISABLED,
    UNAVAILABLE_INVALID,
    UNAVAILABLE_MISSING,
    UNAVAILABLE_UPDATING,
    UNAVAILABLE_UPDATE_REQUIRED,
    UNAVAILABLE_OTHER,
};
const char* PushDependencyStatusName(PushDependencyStatus status);

struct PushMessage {
    std::string from;
    // The notification part's body; a data-only message has none, and reading it is then an error.
    std::optional<std::string> notificationBody;
};

class PushMessaging {
public:
    using DependencyCallback = std::function<void(PushDependencyStatus)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage&)>;

    virtual ~PushMessaging() = default;
    // Asks the SDK to check and fix what it depends on; `done` runs once, later, possibly on a worker
    // thread, or never when the check hangs.
    virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
    // Replace the handler (empty removes it). A token reported while no handler is set is kept and
    // reported again when one is set, as the real SDK does on its next start.
    virtual void SetTokenReceivedHandler(TokenHandler handler) = 0;
    // Messages arriving while no handler is set are lost.
    virtual void SetMessageReceivedHandler(MessageHandler handler) = 0;
};

}  // namespace platform
