#pragma once
// The ad-analytics SDK: initialised at boot with the game's key, then told the user id.
#include <string>

namespace platform {

class AdAnalytics {
public:
    virtual ~AdAnalytics() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual void AddExtraUserId(const std::string& userId) = 0;
    virtual void ChangeUserId(const std::string& userId) = 0;
};

}  // namespace platform
