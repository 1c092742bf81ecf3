#pragma once
// The ad-analytics SDK's front end: initialised at boot with the game's key and told the user id
// once per run. One per world (made on first use), talking to the world's platform::AdAnalytics
// service; without that service every call does nothing. Main thread only.
#include <string>

namespace engine {
class World;
}

namespace Tarvex {

class AdAnalyticsWrapper {
public:
    static AdAnalyticsWrapper& Of(engine::World& world);

    void Initialize(const std::string& appKey);
    // Passes `txuid` on as an extra user id, unless it is empty or an id was passed on already.
    void AddExtraUserID(const std::string& txuid);
    // The same through the SDK's change-user call; the two share the once-per-run rule.
    void ChangeUserID(const std::string& txuid);

    bool HadInitUserID() const { return hadInitUserID; }

private:
    engine::World* world = nullptr;
    bool hadInitUserID = false;
};

}  // namespace Tarvex
