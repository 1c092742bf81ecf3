#include "services/tracking/TrackingManager.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/HttpTask.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/RequestBuilder.h"
#include "shell/persistence/SaveFiles.h"
#include "shell/persistence/SaveString.h"
#include "shell/persistence/TimeStamp.h"

namespace Tarvex::SDK {
namespace {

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
}

int64_t TrackingManager::NowMs() const { return services.nowMs ? services.nowMs() : Utils::GetTimeStamp(); }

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
    LoadQueue();
    return mainLane.events;
}

void TrackingManager::LoadQueue() {
    if (queueLoaded) return;
    queueLoaded = true;
    if (!Utils::IsSaveFileExist(GetWorld(), TRACKING_SAVE)) return;
    auto loaded = Utils::LoadFile<TrackingEventList>(GetWorld(), TRACKING_SAVE);
    if (!loaded.ok) {
        Logger::Error(loaded.error);
        return;
    }
    if (!loaded.value) return;
    // Events queued before the load (the file is read lazily) are newer than the stored ones.
    auto& events = loaded.value->events;
    mainLane.events.insert(mainLane.events.begin(), events.begin(), events.end());
}

void TrackingManager::SendEvent(const std::string& eventName, const std::string& eventValue,
                                const std::string& level) {
    if (services.socialSdk && services.socialSdk->IsInitialized())
        services.socialSdk->LogAppEvent(eventName, AsNumber(eventValue));
    LoadQueue();
    Queue(mainLane, {eventName, eventValue, NowMs(), id, cfgId, gameInfo.buildVersion + "-" + gameInfo.buildNumber,
                     level});
}

void TrackingManager::SendCrossPromoEvent(const std::string& eventName, const std::string& eventValue,
                                          const std::string& level) {
    Queue(xPromo, {eventName, eventValue, NowMs(), id, cfgId, gameInfo.buildVersion + "-" + gameInfo.buildNumber,
                   level});
}

void TrackingManager::Queue(Lane& lane, TrackingEvent event) {
    lane.events.push_back(std::move(event));
    if (lane.persistent) {
        while (lane.events.size() > MAX_QUEUE) {
            lane.events.pop_front();
            ++droppedEvents;
            Logger::Important("tracking queue full: dropped the oldest event (" + std::to_string(droppedEvents) +
                              " dropped so far)");
        }
        MarkChanged();
    }
    StartCheckSendEvents(lane, false);
}

void TrackingManager::StartCheckSendEvents(Lane& lane, bool forceSendAll) {
    if (lane.persistent) LoadQueue();
    // After a failure the lane waits for its retry timer; more events do not hurry it.
    const bool backingOff = lane.retryDelay > 0 && !forceSendAll;
    if (!backingOff && (lane.events.size() >= MAX_EVENTS || forceSendAll)) {
        if (lane.isSending) return;
        lane.timer.Stop();
        lane.timer = {};
        StartTask(StartSendingEvents(&lane));
        return;
    }
    if (!lane.timer.IsRunning() && !lane.events.empty())
        lane.timer = StartTask(LaneTimer(&lane, backingOff ? lane.retryDelay : timings.waitingTime));
}

void TrackingManager::ResetAndSend(Lane& lane) {
    lane.retryDelay = 0;
    lane.timer.Stop();
    lane.timer = {};
    StartCheckSendEvents(lane, true);
}

engine::Task TrackingManager::LaneTimer(Lane* lane, double seconds) {
    co_await engine::RealSeconds(seconds);
    lane->timer = {};
    StartCheckSendEvents(*lane, true);
}

platform::HttpRequest TrackingManager::BatchRequest(const Lane& lane) const {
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
    message.subMessages = lane.inFlight;
    const std::string url = gameInfo.ApiBase() + (lane.endpoint ? lane.endpoint : gameInfo.trackingEventAPI);
    return Utils::GetRequest(url, "POST", gameInfo.tarvexToken, Utils::GetBodyRawFromSerializeClass(message),
                             TIMEOUT_SECONDS);
}

engine::Task TrackingManager::StartSendingEvents(Lane* lane) {
    if (txUID.empty()) co_return;
    lane->isSending = true;
    platform::HttpClient* http = Http();
    if (!IsInternetConnected() || !http) {
        Logger::Important("Cannot send event when you're offline");
        lane->isSending = false;
        co_return;
    }
    while (!lane->events.empty()) {
        const size_t count = std::min(MAX_EVENTS, lane->events.size());
        lane->inFlight.assign(lane->events.begin(), lane->events.begin() + static_cast<long>(count));
        lane->events.erase(lane->events.begin(), lane->events.begin() + static_cast<long>(count));
        platform::HttpResponse reply;
        co_await platform::SendAndWait(*http, BatchRequest(*lane), reply);
        if (!reply.Succeeded()) {
            Logger::Error(std::to_string(reply.status) + " - Send event Error: " +
                          (reply.error.empty() ? "unexpected status" : reply.error));
            lane->events.insert(lane->events.begin(), lane->inFlight.begin(), lane->inFlight.end());
            lane->inFlight.clear();
            lane->retryDelay = lane->retryDelay > 0 ? std::min(lane->retryDelay * 2, timings.maxRetryDelay)
                                                    : timings.firstRetryDelay;
            lane->isSending = false;
            lane->timer.Stop();
            lane->timer = StartTask(LaneTimer(lane, lane->retryDelay));
            co_return;
        }
        lane->inFlight.clear();
        lane->retryDelay = 0;
        if (lane->persistent) MarkChanged();
        if (!lane->events.empty()) co_await engine::RealSeconds(timings.batchGap);
    }
    lane->isSending = false;
}

void TrackingManager::SendImpressionData(const TrackingImpressionEvent& eventData) {
    StartTask(SendingImpressionEvent(Utils::GetBodyRawFromSerializeClass(eventData)));
}

engine::Task TrackingManager::SendingImpressionEvent(std::string body) {
    platform::HttpClient* http = Http();
    const std::string base = gameInfo.ApiBase();
    if (!http || body.empty() || base.empty()) co_return;
    for (int attempt = 0; attempt < IMPRESSION_ATTEMPTS; ++attempt) {
        platform::HttpResponse reply;
        co_await platform::SendAndWait(
            *http, Utils::GetRequest(base + impressionURL, "POST", gameInfo.tarvexToken, body, IMPRESSION_TIMEOUT_SECONDS),
            reply);
        if (reply.Succeeded()) co_return;
        if (reply.isNetworkError || reply.isHttpError)
            Logger::Error(std::to_string(reply.status) + " - Send event Error: " + reply.error);
    }
}

void TrackingManager::MarkChanged() {
    if (saveDue || !GetWorld()) return;
    saveDue = true;
    saveAt = Time().unscaledTime + timings.saveDelay;
}

void TrackingManager::OnUpdate() {
    if (saveDue && Time().unscaledTime >= saveAt) SaveQueue();
}

void TrackingManager::SaveQueue() {
    saveDue = false;
    LoadQueue();
    // A batch in flight is saved too: if the run ends before its reply, it is sent again next run.
    TrackingEventList list;
    list.events.assign(mainLane.inFlight.begin(), mainLane.inFlight.end());
    list.events.insert(list.events.end(), mainLane.events.begin(), mainLane.events.end());
    if (list.events.empty()) {
        Utils::DeleteSaveFile(GetWorld(), TRACKING_SAVE);
        return;
    }
    if (!Utils::SaveFile(GetWorld(), &list, TRACKING_SAVE)) Logger::Error("[TrackingEvents]: cannot save the event queue");
}

void TrackingManager::OnApplicationPause(bool paused) {
    if (paused) {
        startPauseTime = NowMs();
        SaveQueue();
        return;
    }
    GenerateUID();
    if (services.socialSdk && services.socialSdk->IsInitialized()) services.socialSdk->ActivateApp();
    ResetAndSend(mainLane);
    ResetAndSend(xPromo);
}

void TrackingManager::OnDestroy() { SaveQueue(); }

}  // namespace Tarvex::SDK

ENGINE_REGISTER_COMPONENT(Tarvex::SDK::TrackingManager, "Tarvex.SDK.TrackingManager")
