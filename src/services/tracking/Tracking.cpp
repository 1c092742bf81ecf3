/*
 * Finds a world's TrackingManager anew for each call and hands the event to its SendEvent; with a
 * null world the event is dropped without a log line.
 */
#include "services/tracking/Tracking.h"

#include "engine/core/World.h"
#include "services/tracking/TrackingManager.h"

namespace Tarvex::SDK::Tracking {

TrackingManager* Of(const engine::World* world) { return world ? world->FindComponent<TrackingManager>() : nullptr; }

void Send(const engine::World* world, const std::string& eventName, const std::string& eventValue,
          const std::string& level) {
    if (TrackingManager* tracking = Of(world)) tracking->SendEvent(eventName, eventValue, level);
}

}  // namespace Tarvex::SDK::Tracking
