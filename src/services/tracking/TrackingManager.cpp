/*
 * Stamps reported events with time, session and version, queues them in one of two lanes and posts
 * them in batches. SendEvent and SendCrossPromoEvent go through Queue to StartCheckSendEvents,
 * which starts the send loop or a lane timer that will. StartSendingEvents marks the front of the
 * lane as in flight, posts it and lets FinishBatch remove it or schedule a retry. Both lanes share
 * the user id, and no batch leaves until SetTXUID has supplied one.
 */
#include "services/tracking/TrackingManager.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/HttpTask.h"
#include "platform/storage/DataFolders.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/RequestBuilder.h"
#include "shell/persistence/SaveString.h"
#include "shell/persistence/TimeStamp.h"

namespace Tarvex::SDK {
namespace {

// Draws 32 hex digits and puts dashes before digits 8, 12, 16 and 20, counted from 0, which gives
// the 36-character 8-4-4-4-12 form.
std::string NewGuid() {
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
        int value = nibble(random);
        if (i == 12) value = 4;                    // version 4: random
        if (i == 16) value = 8 | (value & 3);      // the RFC 4122 variant
        guid += HEX[value];
    }
    return guid;
}

// The whole text must be a number: "12.5" gives 12.5, while "12a", " 3" and an empty text give
// nothing. The locale plays no part.
std::optional<double> AsNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

void TrackingManager::SetServices(TrackingServices value) { services = std::move(value); }

void TrackingManager::OnCreate() {
    if (cfgId.empty()) cfgId = OfflineData(GetWorld()).GetString(SaveString::CFGID, "localConfig");
    GenerateUID();
    OpenQueue();
}

int64_t TrackingManager::NowMs() const { return services.nowMs ? services.nowMs() : Utils::GetTimeStamp(); }

// Keeps the session id over a pause up to and including the limit: with 60 seconds, 60000 ms keeps
// it and 60001 ms makes a new one. The first call finds `id` empty and makes one whatever the
// time. A clock set back gives a negative pause, which keeps the session.
void TrackingManager::GenerateUID() {
    const int64_t now = NowMs();
    const double pausedSeconds = static_cast<double>(now - startPauseTime) / 1000.0;
    if (!id.empty() && pausedSeconds <= timings.maxSessionInterruptedTime) return;
    id = NewGuid();
    startPauseTime = now;
}

platform::HttpClient* TrackingManager::Http() {
    return services.http ? services.http : platform::HttpSystem::ClientOf(GetWorld());
}

bool TrackingManager::IsInternetConnected() const {
    const platform::Device* device = platform::Device::Of(GetWorld());
    return device && device->IsInternetReachable();
}

// Batches are held back while this id is empty, so the first call releases what has gathered in
// both lanes.
void TrackingManager::SetTXUID(const std::string& uid) {
    txUID = uid;
    ResetAndSend(mainLane);
    ResetAndSend(xPromo);
}

void TrackingManager::SocialAppActive(std::function<void()> callback) {
    platform::SocialSdk* social = services.socialSdk;
    if (!social) {
        if (callback) callback();
        return;
    }
    if (social->IsInitialized()) {
        social->ActivateApp();
        if (callback) callback();
        return;
    }
    social->Initialize([social, callback = std::move(callback)] {
        social->ActivateApp();
        if (callback) callback();
    });
}

const std::deque<TrackingEvent>& TrackingManager::GetQueue() {
    OpenQueue();
    return mainLane.events;
}

void TrackingManager::OpenQueue() {
    // Without a world the flag stays unset and a later call tries again; without data folders it
    // is already set, so the error is logged once.
    if (queueOpened || !GetWorld()) return;
    queueOpened = true;
    const platform::DataFolders* folders = platform::DataFolders::Of(GetWorld());
    if (!folders) {
        Logger::Error("this world has no data folders: tracked events are kept in memory only");
        return;
    }
    journal.Open(folders->Private() / TRACKING_SAVE, mainLane.events);
}

void TrackingManager::SendEvent(const std::string& eventName, const std::string& eventValue,
                                const std::string& level) {
    if (services.socialSdk && services.socialSdk->IsInitialized())
        services.socialSdk->LogAppEvent(eventName, AsNumber(eventValue));
    // Session, configuration and version are fixed now, not when the batch leaves: waiting events
    // keep the old session id after a new session starts.
    Queue(mainLane, {eventName, eventValue, NowMs(), id, cfgId, gameInfo.buildVersion + "-" + gameInfo.buildNumber,
                     level});
}

void TrackingManager::SendCrossPromoEvent(const std::string& eventName, const std::string& eventValue,
                                          const std::string& level) {
    Queue(xPromo, {eventName, eventValue, NowMs(), id, cfgId, gameInfo.buildVersion + "-" + gameInfo.buildNumber,
                   level});
}

void TrackingManager::Queue(Lane& lane, TrackingEvent event) {
    // Must come before the push: Open writes a non-empty queue to the file, so an event already in
    // it would be written there and again by Added.
    if (lane.persistent) OpenQueue();
    lane.events.push_back(std::move(event));
    // The cap counts waiting events: with 5 in flight the lane may hold 3005, and one more removes
    // the event at index 5. The cross-promotion lane has no cap.
    if (lane.persistent) {
        journal.Added(lane.events);
        // The oldest waiting event goes; a batch in flight is left to its reply.
        while (lane.events.size() - lane.inFlight > MAX_QUEUE) {
            lane.events.erase(lane.events.begin() + static_cast<std::ptrdiff_t>(lane.inFlight));
            journal.Removed(lane.inFlight, 1, lane.events);
            ++droppedEvents;
            Logger::Important("tracking queue full: dropped the oldest event (" + std::to_string(droppedEvents) +
                              " dropped so far)");
        }
    }
    StartCheckSendEvents(lane, false);
}

// Decides between sending now and waiting. A full batch or a forced call starts the loop; less
// than that starts a timer unless one is running, so later events do not push the deadline back.
void TrackingManager::StartCheckSendEvents(Lane& lane, bool forceSendAll) {
    if (lane.persistent) OpenQueue();
    // After a failure the lane waits for its retry timer; more events do not hurry it.
    const bool backingOff = lane.retryDelay > 0 && !forceSendAll;
    if (!backingOff && (lane.events.size() >= MAX_EVENTS || forceSendAll)) {
        // The running loop picks up new events itself, and a failed batch sets its own timer.
        if (lane.isSending) return;
        lane.timer.Stop();
        lane.timer = {};
        StartTask(StartSendingEvents(&lane));
        return;
    }
    if (!lane.timer.IsRunning() && !lane.events.empty())
        lane.timer = StartTask(LaneTimer(&lane, backingOff ? lane.retryDelay : timings.waitingTime));
}

// With the delay cleared, the next failure starts again at firstRetryDelay. If a batch is in
// flight, no second loop starts.
void TrackingManager::ResetAndSend(Lane& lane) {
    lane.retryDelay = 0;
    lane.timer.Stop();
    lane.timer = {};
    StartCheckSendEvents(lane, true);
}

engine::Task TrackingManager::LaneTimer(Lane* lane, double seconds) {
    co_await engine::RealSeconds(seconds);
    // The handle is cleared first because StartCheckSendEvents stops the lane's timer, which would
    // otherwise be the task now running.
    lane->timer = {};
    StartCheckSendEvents(*lane, true);
}

// A network error is tested first, whatever the status says. Replies such as 401, 429 or 500 end
// in RETRY.
TrackingManager::BatchOutcome TrackingManager::OutcomeOf(const platform::HttpResponse& reply) {
    if (reply.isNetworkError) return BatchOutcome::RETRY;
    if (reply.status >= 200 && reply.status < 300) return BatchOutcome::DELIVERED;
    // The server says the batch itself is malformed or too large: it would be refused for ever.
    if (reply.status == 400 || reply.status == 413 || reply.status == 422) return BatchOutcome::REFUSED;
    return BatchOutcome::RETRY;
}

// Copies the first `inFlight` events, so the caller must set that count beforehand; the originals
// stay in the lane until FinishBatch.
std::string TrackingManager::BatchBody(const Lane& lane) const {
    TrackingMessage message;
    if (DeviceInfo* device = services.deviceInfo) {
        message.bundleId = device->BundleId();
        message.country = device->Country();
        message.device = device->DeviceModel();
        message.platform = device->Platform();
        message.osVersion = device->OsVersion();
    }
    message.txUid = txUID;
    message.txSdkVersion = SDK_VERSION;
    message.subMessages.assign(lane.events.begin(), lane.events.begin() + static_cast<std::ptrdiff_t>(lane.inFlight));
    return Utils::GetBodyRawFromSerializeClass(message);
}

namespace {

// Ends a lane's send loop however the loop ends, also when its task is stopped while it waits: a
// lane whose flag stayed set would never send again.
struct SendingLane {
    bool& isSending;
    size_t& inFlight;
    ~SendingLane() {
        isSending = false;
        inFlight = 0;
    }
};

}  // namespace

// Sends until the lane is empty: 12 events go out as 5, 5 and 2, with batchGap between them.
// Returning for want of a user id or a connection starts no timer; the next event, SetTXUID or a
// resume tries again.
engine::Task TrackingManager::StartSendingEvents(Lane* lane) {
    if (txUID.empty()) co_return;
    lane->isSending = true;
    SendingLane endOfLoop{lane->isSending, lane->inFlight};
    platform::HttpClient* http = Http();
    if (!IsInternetConnected() || !http) {
        Logger::Important("Cannot send event when you're offline");
        co_return;
    }
    const std::string url = gameInfo.ApiBase() + (lane->endpoint ? lane->endpoint : gameInfo.trackingEventAPI);
    while (!lane->events.empty()) {
        // Set before the wait below: meanwhile Queue must not drop these events, and new ones join
        // behind them, so the first `inFlight` are still this batch when FinishBatch runs.
        lane->inFlight = std::min(MAX_EVENTS, lane->events.size());
        const std::string body = BatchBody(*lane);
        BatchOutcome outcome = BatchOutcome::RETRY;
        if (body.empty()) {
            // Never sent without its body: a bodiless post is refused and would be retried for ever.
            Logger::Error("Send event Error: cannot write the batch");
        } else {
            platform::HttpResponse reply;
            co_await platform::SendAndWait(
                *http, Utils::GetRequest(url, "POST", gameInfo.tarvexToken, body, TIMEOUT_SECONDS), reply);
            outcome = OutcomeOf(reply);
            if (outcome != BatchOutcome::DELIVERED)
                Logger::Error(std::to_string(reply.status) + " - Send event Error: " +
                              (reply.error.empty() ? "unexpected status" : reply.error));
        }
        FinishBatch(*lane, outcome);
        if (outcome == BatchOutcome::RETRY) co_return;
        if (!lane->events.empty()) co_await engine::RealSeconds(timings.batchGap);
    }
}

// With the default timings, failures in a row wait 10, 20, 40, 80, 160 and then 300 seconds. A
// refused batch is removed like a delivered one, which also clears the delay.
void TrackingManager::FinishBatch(Lane& lane, BatchOutcome outcome) {
    const size_t count = lane.inFlight;
    lane.inFlight = 0;
    if (outcome == BatchOutcome::RETRY) {
        // The batch stays in front of the queue, where it was all along.
        lane.retryDelay = lane.retryDelay > 0 ? std::min(lane.retryDelay * 2, timings.maxRetryDelay)
                                              : timings.firstRetryDelay;
        lane.timer.Stop();
        lane.timer = StartTask(LaneTimer(&lane, lane.retryDelay));
        return;
    }
    if (outcome == BatchOutcome::REFUSED) {
        refusedEvents += count;
        Logger::Error("the server refused a batch of " + std::to_string(count) + " event(s) as bad; dropped it (" +
                      std::to_string(refusedEvents) + " refused so far)");
    }
    lane.events.erase(lane.events.begin(), lane.events.begin() + static_cast<std::ptrdiff_t>(count));
    if (lane.persistent) journal.Removed(0, count, lane.events);
    lane.retryDelay = 0;
}

void TrackingManager::SendImpressionData(const TrackingImpressionEvent& eventData) {
    StartTask(SendingImpressionEvent(Utils::GetBodyRawFromSerializeClass(eventData)));
}

// Takes the body by value because the task outlives its caller. Attempts follow one another
// without a pause, and after the last failure the impression is given up: it is in no queue and
// not on disk.
engine::Task TrackingManager::SendingImpressionEvent(std::string body) {
    platform::HttpClient* http = Http();
    const std::string base = gameInfo.ApiBase();
    if (!http || body.empty() || base.empty()) co_return;
    for (int attempt = 0; attempt < IMPRESSION_ATTEMPTS; ++attempt) {
        platform::HttpResponse reply;
        co_await platform::SendAndWait(
            *http, Utils::GetRequest(base + impressionURL, "POST", gameInfo.tarvexToken, body, IMPRESSION_TIMEOUT_SECONDS),
            reply);
        const BatchOutcome outcome = OutcomeOf(reply);
        if (outcome == BatchOutcome::DELIVERED) co_return;
        Logger::Error(std::to_string(reply.status) + " - Send event Error: " +
                      (reply.error.empty() ? "unexpected status" : reply.error));
        if (outcome == BatchOutcome::REFUSED) co_return;
    }
}

void TrackingManager::OnApplicationPause(bool paused) {
    if (paused) {
        startPauseTime = NowMs();
        journal.CatchUp(mainLane.events);
        return;
    }
    GenerateUID();
    if (services.socialSdk && services.socialSdk->IsInitialized()) services.socialSdk->ActivateApp();
    ResetAndSend(mainLane);
    ResetAndSend(xPromo);
}

// Does nothing when the file already matches the queue or no file was opened.
void TrackingManager::OnDestroy() { journal.CatchUp(mainLane.events); }

}  // namespace Tarvex::SDK

ENGINE_REGISTER_COMPONENT(Tarvex::SDK::TrackingManager, "Tarvex.SDK.TrackingManager")
