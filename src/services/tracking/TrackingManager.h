#pragma once
// Event tracking towards the publisher's server. Every screen and service reports with SendEvent,
// which never blocks and never fails towards the caller. Events wait in a queue and go out in batches
// of MAX_EVENTS once the user id is known. A batch leaves the queue when the server took it (any 2xx)
// or refused it as bad (400, 413, 422: sending it again would block the queue for ever, so it is
// dropped, counted and logged); any other reply, and a network error, keeps it in front of the queue
// for a retry with a growing delay. The main queue is kept in "tracking.bin" by TrackingJournal: each
// event is on disk before SendEvent returns, so neither a failure, a restart nor a kill loses one;
// after a kill an event may be sent twice. Cross-promotion events have a queue of their own that is
// not stored.
//
// One component for the whole run on a persistent node. Timers run on the world's unscaled time.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/SocialSdk.h"
#include "services/config/GameInfo.h"
#include "services/identity/DeviceInfo.h"
#include "services/tracking/TrackingJournal.h"
#include "services/tracking/TrackingRecords.h"

namespace Tarvex::SDK {

// Seconds of the world's unscaled time; tests shorten them.
struct TrackingTimings {
    double waitingTime = 10;       // a short queue waits this long before it is sent anyway
    double batchGap = 1;           // between two batches of one send loop
    double firstRetryDelay = 10;   // after a failed batch; doubles with every further failure...
    double maxRetryDelay = 300;    // ...up to this
    double maxSessionInterruptedTime = 60;  // a longer pause starts a new session
};

// What tracking talks to. Nothing is owned; each must outlive the component.
struct TrackingServices {
    platform::HttpClient* http = nullptr;      // null: the world's platform::HttpSystem
    platform::SocialSdk* socialSdk = nullptr;  // null: no mirror of the events
    DeviceInfo* deviceInfo = nullptr;          // batch headers; null: empty texts
    std::function<int64_t()> nowMs;            // wall clock in ms since 1970; null: the system clock
};

class TrackingManager : public engine::Component {
public:
    static constexpr size_t MAX_QUEUE = 3000;
    static constexpr size_t MAX_EVENTS = 5;
    static constexpr const char* TRACKING_SAVE = "tracking.bin";  // in the private data folder (TrackingJournal.h)
    static constexpr const char* impressionURL = "tracking/impression";
    static constexpr const char* xPromoEndpoint = "tracking/xpromo";
    static constexpr const char* SDK_VERSION = "0.1.5";
    static constexpr int TIMEOUT_SECONDS = 5;
    static constexpr int IMPRESSION_TIMEOUT_SECONDS = 30;
    static constexpr int IMPRESSION_ATTEMPTS = 3;

    void SetServices(TrackingServices services);
    void SetTimings(TrackingTimings value) { timings = value; }

    void Initialize(const GameInfo& info) { gameInfo = info; }
    void SetGameInfo(const GameInfo& info) { gameInfo = info; }
    void SetCFGID(const std::string& value) { cfgId = value; }
    // Stores the user id and sends whatever waits, without the back-off delay.
    void SetTXUID(const std::string& uid);
    // Initialises the social SDK when needed, activates its app session, then calls `callback`.
    void SocialAppActive(std::function<void()> callback);

    void SendEvent(const std::string& eventName, const std::string& eventValue = {}, const std::string& level = {});
    void SendCrossPromoEvent(const std::string& eventName, const std::string& eventValue = {},
                             const std::string& level = {});
    // Posts one ad-revenue impression, trying up to IMPRESSION_ATTEMPTS times.
    void SendImpressionData(const TrackingImpressionEvent& eventData);

    // What the server's reply to a batch means for it.
    enum class BatchOutcome { DELIVERED, REFUSED, RETRY };
    static BatchOutcome OutcomeOf(const platform::HttpResponse& reply);

    // The main queue, oldest first, a batch in flight included (read from "tracking.bin" on first
    // use).
    const std::deque<TrackingEvent>& GetQueue();
    const std::deque<TrackingEvent>& GetCrossPromoQueue() const { return xPromo.events; }
    // Oldest events dropped since the start because the queue was full.
    uint64_t DroppedEventCount() const { return droppedEvents; }
    // Events of batches the server refused as bad, since the start (both queues).
    uint64_t RefusedEventCount() const { return refusedEvents; }
    const std::string& SessionId() const { return id; }
    const std::string& CfgId() const { return cfgId; }
    bool IsSendingEvent() const { return mainLane.isSending; }
    bool IsSendingXpromoEvent() const { return xPromo.isSending; }
    // The delay before the next retry of the main queue; 0 while no failure is pending.
    double RetryDelay() const { return mainLane.retryDelay; }

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Lane {
        Lane(const char* endpoint, bool persistent) : endpoint(endpoint), persistent(persistent) {}
        std::deque<TrackingEvent> events;  // oldest first; the first `inFlight` are being sent
        size_t inFlight = 0;
        const char* endpoint = nullptr;  // null: GameInfo::trackingEventAPI
        bool persistent = false;         // kept in the journal
        bool isSending = false;
        engine::TaskHandle timer;
        double retryDelay = 0;
    };

    void Queue(Lane& lane, TrackingEvent event);
    void StartCheckSendEvents(Lane& lane, bool forceSendAll);
    void ResetAndSend(Lane& lane);
    engine::Task LaneTimer(Lane* lane, double seconds);
    engine::Task StartSendingEvents(Lane* lane);
    engine::Task SendingImpressionEvent(std::string body);
    std::string BatchBody(const Lane& lane) const;
    void FinishBatch(Lane& lane, BatchOutcome outcome);
    platform::HttpClient* Http();
    bool IsInternetConnected() const;
    void GenerateUID();
    int64_t NowMs() const;
    void OpenQueue();

    TrackingServices services;
    TrackingTimings timings;
    GameInfo gameInfo;
    Lane mainLane{nullptr, true};
    Lane xPromo{xPromoEndpoint, false};
    TrackingJournal journal;
    bool queueOpened = false;
    uint64_t droppedEvents = 0;
    uint64_t refusedEvents = 0;
    std::string txUID;
    std::string id;
    std::string cfgId;
    int64_t startPauseTime = 946684800000;  // 2000-01-01 00:00 UTC, in ms
};

}  // namespace Tarvex::SDK
