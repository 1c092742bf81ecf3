#pragma once
// The social SDK as tracking uses it: initialised once (asynchronously), then an app session is
// activated at start and on every resume, and every tracked event is mirrored as an app event.
#include <functional>
#include <optional>
#include <string>

namespace platform {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `done` runs on a later frame once the SDK is ready (or never, when it cannot start).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    // `value` is the event's number, when it has one.
    virtual void LogAppEvent(const std::string& name, std::optional<double> value) = 0;
};

}  // namespace platform
