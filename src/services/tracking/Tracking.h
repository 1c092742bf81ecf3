#pragma once
// The tracking of a world for screens that only report events: the first TrackingManager of its
// loaded scenes, looked up at each call (no handle to go stale). Without one, events go nowhere.
#include <string>

namespace engine {
class World;
}

namespace Tarvex::SDK {

class TrackingManager;

namespace Tracking {

TrackingManager* Of(const engine::World* world);
void Send(const engine::World* world, const std::string& eventName, const std::string& eventValue = {},
          const std::string& level = {});

}  // namespace Tracking

}  // namespace Tarvex::SDK
