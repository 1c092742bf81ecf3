#include "shell/boot/StandInPlatform.h"

#include <memory>

StandInPlatform::StandInPlatform(const engine::World& world, uint64_t seed, bool online)
    : clock(world), device(queue, seed), ads(queue, seed) {
    SetOnline(online);
}

void StandInPlatform::SetOnline(bool online) {
    device.SetReachability(online ? platform::NetworkReachability::VIA_LOCAL_AREA
                                  : platform::NetworkReachability::NOT_REACHABLE);
}

StandInPlatform& StandInPlatform::InstallIn(engine::World& world, uint64_t seed, bool online) {
    StandInPlatform* set = world.AddService(std::make_unique<StandInPlatform>(world, seed, online));
    // These services point into the set, so they last as long as the world keeps it.
    world.SetService<platform::Clock>(&set->clock);
    world.SetService<platform::Device>(&set->device);
    world.SetService<platform::CompanionLibrary>(&set->companion);
    world.SetService<platform::SocialSdk>(&set->social);
    world.SetService<platform::AdMediationSdk>(&set->ads);
    world.SetService<platform::PushMessaging>(&set->push);
    world.SetService<platform::Attribution>(&set->attribution);
    world.SetService<platform::AdAnalytics>(&set->adAnalytics);
    world.AddSystem(std::make_unique<platform::DeliveryPump>(set->queue));
    return *set;
}
