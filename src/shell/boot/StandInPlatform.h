#pragma once
// The phone's pieces this build has no real version of, as deterministic stand-ins (docs/PLATFORM.md):
// the device, the publisher's companion library and the social, ad-mediation, push, attribution and
// ad-analytics SDKs, all answering on the world's own real time through one delivery queue. One seed
// makes their whole behaviour, so a headless run with the same seed plays the same.
//
// InstallIn gives the world the set to own (it goes after the scenes and systems, so components that
// unhook themselves from an SDK at teardown still find it) and lends each piece as the world's
// service of its interface.
#include <cstdint>

#include "engine/core/World.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "platform/device/ScriptedCompanionLibrary.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/sdk/ScriptedAdAnalytics.h"
#include "platform/sdk/ScriptedAttribution.h"
#include "platform/sdk/ScriptedPushMessaging.h"
#include "platform/sdk/ScriptedSocialSdk.h"

class StandInPlatform {
public:
    // Offline, the device reports no network, so nothing asks the publisher's server.
    static StandInPlatform& InstallIn(engine::World& world, uint64_t seed, bool online);

    StandInPlatform(const engine::World& world, uint64_t seed, bool online);
    StandInPlatform(const StandInPlatform&) = delete;
    StandInPlatform& operator=(const StandInPlatform&) = delete;

    void SetOnline(bool online);

    platform::WorldClock clock;
    platform::DeliveryQueue queue{clock};
    platform::ScriptedDevice device;
    platform::ScriptedCompanionLibrary companion;
    platform::ScriptedSocialSdk social{queue};
    platform::ScriptedAdMediation ads;
    platform::ScriptedPushMessaging push{queue};
    platform::ScriptedAttribution attribution{clock};
    platform::ScriptedAdAnalytics adAnalytics{clock};
};
