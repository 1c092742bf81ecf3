#pragma once
// One run of the ad layer against the scripted mediation SDK on a virtual clock. Frames are a
// quarter second, so every time in the tests is an exact sum.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMediation.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "support/CapturedLog.h"

// One AdMediation lives at a time (it is a singleton): make a rig only once the previous one is gone.
class AdRig {
public:
    static constexpr double FRAME = 0.25;
    static constexpr const char* BANNER_UNIT = "banner-android";
    static constexpr const char* INTERSTITIAL_UNIT = "interstitial-android";
    static constexpr const char* REWARDED_UNIT = "rewarded-android";

    explicit AdRig(uint64_t seed = 1) : sdk(queue, seed) {
        world.AddSystem(std::make_unique<platform::DeliveryPump>(queue));
        auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
        loading = store->Load<Events::BoolEvent>("Events/AdLoading");
        loading->Subscribe([this](const bool& visible) { loadingRaises.push_back(visible); });
        ads = world.CreateScene("App")->CreateNode("Ads")->AddComponent<Ads::AdMediation>();
        ads->androidBannerAdUnit = BANNER_UNIT;
        ads->androidInterstitialAdUnit = INTERSTITIAL_UNIT;
        ads->androidRewardedVideoAdUnit = REWARDED_UNIT;
        ads->LoadingEvent = loading;
        ads->SetServices({&sdk, nullptr, &clock});
    }

    // Boot end: the pacing, Initialize and the banner wish, as the game does it.
    void Start(const Tarvex::AdsFrequencyDef& pacing = {}) {
        ads->SetAdsFrequency(pacing);
        ads->Initialize("sdk-key");
        ads->ShowBanner();
    }

    void Advance(double seconds) {
        for (double left = seconds; left > 1e-9; left -= FRAME) {
            clock.Advance(FRAME);
            world.Tick(static_cast<float>(FRAME));
        }
    }
    // Frames until `done` holds or `limit` seconds have passed; false on the limit.
    template <class F>
    bool AdvanceUntil(F done, double limit = 120) {
        for (double waited = 0; waited < limit; waited += FRAME) {
            if (done()) return true;
            Advance(FRAME);
        }
        return done();
    }
    bool AdvanceUntilInterstitialLoaded() { return AdvanceUntil([this] { return ads->IsInterstitialLoaded(); }); }
    bool AdvanceUntilRewardedReady() { return AdvanceUntil([this] { return ads->IsRewardedVideoReady(); }); }

    const platform::CallJournal& Journal() const { return sdk.Journal(); }
    size_t Calls(const char* name) const { return sdk.Journal().Count(name); }

    CapturedLog log;  // the ad log, kept out of the test output
    // Declared before the world, which goes first: the component must not outlive its SDK.
    platform::VirtualClock clock;
    platform::DeliveryQueue queue{clock};
    platform::ScriptedAdMediation sdk;
    engine::World world;
    Events::BoolEvent* loading = nullptr;
    std::vector<bool> loadingRaises;
    Ads::AdMediation* ads = nullptr;
};
