/*
 * Drives a loader task to its end by ticking the fixture's world frame by frame.
 */
#include "services/RemoteConfigFixture.h"

#include "platform/http/LoopbackTestKit.h"

bool RemoteConfigRun::Run(engine::Task task, double limitSeconds) {
    engine::TaskHandle handle = host->StartTask(std::move(task));
    return loopback::RunFramesUntil(world, [&] { return handle.IsDone(); }, limitSeconds);
}
