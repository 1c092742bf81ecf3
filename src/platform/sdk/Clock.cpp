/*
 * Reads the world's time afresh on each call, caching nothing.
 */
#include "platform/sdk/Clock.h"

#include "engine/core/World.h"

namespace platform {

double WorldClock::Now() const { return world.GetTime().unscaledTime; }

}  // namespace platform
