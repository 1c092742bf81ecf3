#pragma once
// The attribution SDK's stand-in: it answers nothing and keeps what it was told. Journal: "Connect"
// (detail: the key), "TrackAdRevenue" (detail: unit and network), "TrackAdRevenueBeforeConnect" when
// an impression comes before any connect (the real SDK drops those).
#include <vector>

#include "platform/sdk/Attribution.h"
#include "platform/sdk/CallJournal.h"
#include "platform/sdk/Clock.h"

namespace platform {

class ScriptedAttribution : public Attribution {
public:
    // The clock is not owned and must outlive this stand-in.
    explicit ScriptedAttribution(const Clock& clock) : clock(clock) {}

    bool IsConnected() const { return connectCount > 0; }
    int ConnectCount() const { return connectCount; }
    const std::vector<AdRevenueImpression>& Impressions() const { return impressions; }
    const CallJournal& Journal() const { return journal; }

    void Connect(const std::string& apiKey) override;
    void TrackAdRevenue(const AdRevenueImpression& impression) override;

private:
    const Clock& clock;
    CallJournal journal;
    int connectCount = 0;
    std::vector<AdRevenueImpression> impressions;
};

}  // namespace platform
