/*
 * Plays the part of an ad-mediation SDK on a delivery queue. Calls are written to a journal, and
 * their answers are posted to the queue, journaled when they fall due and then passed to the
 * handlers. What a load or a show leads to comes from the outcomes scripted for that ad kind or,
 * when none are left, from draws of the seeded random source. Loads succeed only after
 * initialisation has completed, and a show uses up the loaded ad, so the next one needs a new
 * load.
 */
#include "platform/ads/ScriptedAdMediation.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace platform {

namespace {

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::BANNER: return "Banner";
        case AdKind::INTERSTITIAL: return "Interstitial";
        case AdKind::REWARDED: return "RewardedAd";
    }
    return "";
}

std::string WithCode(const std::string& unit, int code) { return unit + " code=" + std::to_string(code); }

}  // namespace

ScriptedAdMediation::ScriptedAdMediation(DeliveryQueue& queue, uint64_t seed) : queue(queue), random(seed) {}

// Const because the readiness queries are const and are journaled too.
void ScriptedAdMediation::Record(std::string name, std::string detail) const {
    journal.Record(queue.Now(), std::move(name), std::move(detail));
}

void ScriptedAdMediation::Notify(AdKind kind, double delay, std::string event, std::string detail,
                                 std::function<void()> deliver) {
    // The kind and the event form the journal name: REWARDED with "Hidden" gives
    // "OnRewardedAdHidden". The entry is written at delivery and before the handler runs, so calls
    // made by the handler appear after the event that caused them.
    queue.Post(this, delay, [this, name = "On" + std::string(KindName(kind)) + event, detail = std::move(detail),
                             deliver = std::move(deliver)]() {
        Record(name, detail);
        deliver();
    });
}

// A banner would get the interstitial handlers here, so callers must deal with BANNER first, as
// the lambdas in Load do.
const FullScreenAdHandlers& ScriptedAdMediation::FullScreenHandlers(AdKind kind) const {
    if (kind == AdKind::REWARDED) return rewardedHandlers;
    return interstitialHandlers;
}

// --- initialisation

void ScriptedAdMediation::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", key);
    sdkKey = key;
}

void ScriptedAdMediation::SetUserId(const std::string& id) {
    Record("SetUserId", id);
    userId = id;
}

void ScriptedAdMediation::InitializeSdk() {
    Record("InitializeSdk");
    // A repeated call is journaled but starts nothing. With neverCompletes set, `initialized`
    // stays false and each load is answered with ERROR_NOT_INITIALIZED.
    if (initialized || initializing || initialization.neverCompletes) return;
    initializing = true;
    queue.Post(this, initialization.latency, [this]() {
        initializing = false;
        // Set before the handler runs, so that a load started from inside the handler is accepted.
        initialized = true;
        Record("OnSdkInitialized");
        if (onInitialized) onInitialized();
    });
}

// --- banner

void ScriptedAdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
    bannerPosition = position;
    Load(AdKind::BANNER, "CreateBanner", unit);
}

void ScriptedAdMediation::SetBannerBackgroundColor(const std::string& unit, BannerColor color) {
    std::ostringstream detail;
    detail << unit << ' ' << color.r << ',' << color.g << ',' << color.b << ',' << color.a;
    Record("SetBannerBackgroundColor", detail.str());
    bannerColor = color;
}

void ScriptedAdMediation::ShowBanner(const std::string& unit) {
    Record("ShowBanner", unit);
    // Only the flag changes, whatever the state of the load, so showing may be asked for before
    // the banner has loaded.
    bannerShown = true;
}

void ScriptedAdMediation::HideBanner(const std::string& unit) {
    Record("HideBanner", unit);
    bannerShown = false;
}

void ScriptedAdMediation::ClickBanner() {
    if (!IsBannerVisible()) return;
    const std::string unit = Unit(AdKind::BANNER).unit;
    Notify(AdKind::BANNER, 0, "Clicked", unit, [this, unit]() {
        if (bannerHandlers.onClicked) bannerHandlers.onClicked(unit);
    });
}

// --- loading

bool ScriptedAdMediation::IsReady(AdKind kind) const {
    const UnitState& state = Unit(kind);
    // Expiry is checked on demand; nothing is posted when an ad lapses and `loaded` stays true. An
    // ad loaded at 10 with a lifetime of 5 is ready just before 15 and no longer at 15.
    return initialized && state.loaded && queue.Now() < state.expiresAt;
}

bool ScriptedAdMediation::IsInterstitialReady(const std::string& unit) const {
    Record("IsInterstitialReady", unit);
    return IsReady(AdKind::INTERSTITIAL);
}

bool ScriptedAdMediation::IsRewardedAdReady(const std::string& unit) const {
    Record("IsRewardedAdReady", unit);
    return IsReady(AdKind::REWARDED);
}

void ScriptedAdMediation::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    std::string line = std::string("Ad mediation (stand-in): ") + (initialized ? "initialised" : "not initialised");
    for (AdKind kind : {AdKind::BANNER, AdKind::INTERSTITIAL, AdKind::REWARDED}) {
        const UnitState& state = Unit(kind);
        line += std::string("; ") + KindName(kind) + " " + (state.unit.empty() ? "(no unit)" : "\"" + state.unit + "\"") +
                (IsReady(kind) ? " loaded" : state.loading ? " loading" : " not loaded");
        if (kind == AdKind::BANNER && IsBannerVisible()) line += ", visible";
    }
    engine::LogInfo(line);
}

AdLoadOutcome ScriptedAdMediation::NextLoad(UnitState& state) {
    // Scripted outcomes are used up in order and take nothing from the random source, so they do
    // not shift the sequence of later draws.
    if (!state.loads.empty()) {
        AdLoadOutcome outcome = state.loads.front();
        state.loads.pop_front();
        return outcome;
    }
    // Every draw is made whatever the outcome, so one seed gives one sequence.
    const AdProfile& p = state.profile;
    AdLoadOutcome outcome;
    outcome.fills = random.Value() < p.fillRate;
    const int pick = random.RangeInt(0, static_cast<int>(p.failureCodes.size()) - 1);
    if (!p.failureCodes.empty()) outcome.errorCode = p.failureCodes[pick];
    outcome.latency = random.Range(static_cast<float>(p.minLatency), static_cast<float>(p.maxLatency));
    outcome.readyLifetime = p.readyLifetime;
    return outcome;
}

void ScriptedAdMediation::Load(AdKind kind, const char* call, const std::string& unit) {
    Record(call, unit);
    // State is kept per ad kind, not per unit id: loading a second id of the same kind takes over
    // the same state, and only the latest id is remembered.
    UnitState& state = Unit(kind);
    state.unit = unit;
    // The handler is looked up when the answer is delivered, not when the load is asked for, so
    // handlers replaced in between receive it.
    auto loaded = [this, kind]() -> const std::function<void(const std::string&)>& {
        return kind == AdKind::BANNER ? bannerHandlers.onLoaded : FullScreenHandlers(kind).onLoaded;
    };
    auto failed = [this, kind]() -> const std::function<void(const std::string&, int)>& {
        return kind == AdKind::BANNER ? bannerHandlers.onLoadFailed : FullScreenHandlers(kind).onLoadFailed;
    };
    if (!initialized) {
        Notify(kind, 0, "LoadFailed", WithCode(unit, ERROR_NOT_INITIALIZED), [failed, unit]() {
            if (failed()) failed()(unit, ERROR_NOT_INITIALIZED);
        });
        return;
    }
    if (state.loading) return;  // the answer to the load under way serves this one too
    // An ad that is still ready is reported again without taking an outcome, and its expiry time
    // does not move.
    if (IsReady(kind)) {
        Notify(kind, 0, "Loaded", unit, [loaded, unit]() {
            if (loaded()) loaded()(unit);
        });
        return;
    }
    state.loading = true;
    state.loaded = false;
    // The outcome is settled at the call although it is delivered later, so the order of the draws
    // follows the order of the calls and not that of the answers.
    const AdLoadOutcome outcome = NextLoad(state);
    if (!outcome.fills) {
        Notify(kind, outcome.latency, "LoadFailed", WithCode(unit, outcome.errorCode),
               [this, kind, failed, unit, code = outcome.errorCode]() {
                   // Must be cleared before the handler runs: a retry started inside it would
                   // otherwise be dropped as a load already under way.
                   Unit(kind).loading = false;
                   if (failed()) failed()(unit, code);
               });
        return;
    }
    Notify(kind, outcome.latency, "Loaded", unit, [this, kind, loaded, unit, lifetime = outcome.readyLifetime]() {
        UnitState& s = Unit(kind);
        s.loading = false;
        s.loaded = true;
        // The lifetime counts from the delivery: a load asked for at 10 with latency 2 and
        // lifetime 30 is ready until 42.
        s.expiresAt = queue.Now() + lifetime;
        if (loaded()) loaded()(unit);
    });
}

// --- showing

AdShowOutcome ScriptedAdMediation::NextShow(AdKind kind, UnitState& state) {
    if (!state.shows.empty()) {
        AdShowOutcome outcome = state.shows.front();
        state.shows.pop_front();
        return outcome;
    }
    const AdProfile& p = state.profile;
    AdShowOutcome outcome;
    // As in NextLoad, the draws do not depend on one another's results: the click time and the
    // reward delay are drawn even when they go unused. Adding, removing or reordering a draw
    // changes what a given seed produces.
    outcome.displayFails = random.Value() < p.displayFailRate;
    outcome.watchSeconds = random.Range(static_cast<float>(p.minWatch), static_cast<float>(p.maxWatch));
    outcome.closes = !(random.Value() < p.closeNeverRate);
    const bool clicks = random.Value() < p.clickRate;
    const double clickAt = random.Range(0, static_cast<float>(outcome.watchSeconds));
    outcome.clickAfter = clicks ? std::optional<double>(clickAt) : std::nullopt;
    const float rewardDraw = random.Value();
    const double lateBy = random.Range(0, static_cast<float>(p.maxRewardAfterClose));
    // One draw is split into three bands. With a missing rate of 0.1 and an after-close rate of
    // 0.2, a draw of 0.05 gives no reward, 0.25 a reward after the close, and 0.5 one before it.
    if (rewardDraw < p.rewardMissingRate)
        outcome.rewardAfterClose = std::nullopt;
    else if (rewardDraw < p.rewardMissingRate + p.rewardAfterCloseRate)
        outcome.rewardAfterClose = lateBy;
    else
        outcome.rewardAfterClose = -REWARD_BEFORE_CLOSE;
    return outcome;
}

void ScriptedAdMediation::Show(AdKind kind, const char* call, const std::string& unit) {
    Record(call, unit);
    UnitState& state = Unit(kind);
    state.unit = unit;
    if (!IsReady(kind)) {
        Notify(kind, 0, "DisplayFailed", WithCode(unit, ERROR_NOT_READY), [this, kind, unit]() {
            if (FullScreenHandlers(kind).onDisplayFailed) FullScreenHandlers(kind).onDisplayFailed(unit, ERROR_NOT_READY);
        });
        return;
    }
    // Cleared at the call, not at the display, so a second show made straight away gets
    // ERROR_NOT_READY. An ad whose display fails is used up as well.
    state.loaded = false;  // an ad is shown once
    const AdShowOutcome o = NextShow(kind, state);
    if (o.displayFails) {
        Notify(kind, o.displayLatency, "DisplayFailed", WithCode(unit, o.displayErrorCode),
               [this, kind, unit, code = o.displayErrorCode]() {
                   if (FullScreenHandlers(kind).onDisplayFailed) FullScreenHandlers(kind).onDisplayFailed(unit, code);
               });
        return;
    }
    Notify(kind, o.displayLatency, "Displayed", unit, [this, kind, unit]() {
        Unit(kind).showing = true;
        if (FullScreenHandlers(kind).onDisplayed) FullScreenHandlers(kind).onDisplayed(unit);
    });
    // A click due at or after the close is dropped: with 5 seconds of watching, a click at 5 is
    // not sent. An ad that never closes has no such limit.
    if (o.clickAfter && (!o.closes || *o.clickAfter < o.watchSeconds)) {
        Notify(kind, o.displayLatency + *o.clickAfter, "Clicked", unit, [this, kind, unit]() {
            if (FullScreenHandlers(kind).onClicked) FullScreenHandlers(kind).onClicked(unit);
        });
    }
    // The close is posted before the reward, so a reward due at the same moment comes after it.
    if (o.closes) {
        // Delays are counted from the show call, so a display latency of 0.5 and 10 seconds of
        // watching put the close at 10.5.
        Notify(kind, o.displayLatency + o.watchSeconds, "Hidden", unit, [this, kind, unit]() {
            Unit(kind).showing = false;
            if (FullScreenHandlers(kind).onHidden) FullScreenHandlers(kind).onHidden(unit);
        });
    }
    if (kind == AdKind::REWARDED && o.rewardAfterClose) {
        // With latency 0.5 and 10 seconds of watching, an offset of 2 gives 12.5 and an offset of
        // -3 gives 7.5. With only 2 seconds of watching, -3 would fall before the display, so the
        // maximum holds it at 0.5. The reward does not depend on `closes`: an ad that stays open
        // can still give one.
        const double at = o.displayLatency + std::max(0.0, o.watchSeconds + *o.rewardAfterClose);
        Notify(kind, at, "ReceivedReward", unit, [this, unit]() {
            if (rewardedHandlers.onReceivedReward) rewardedHandlers.onReceivedReward(unit, AdReward{"coins", 1});
        });
    }
}

}  // namespace platform
