/*
 * Journals connects and ad impressions with the clock's time and stores an impression only after a
 * connect.
 */
#include "platform/sdk/ScriptedAttribution.h"

namespace platform {

void ScriptedAttribution::Connect(const std::string& apiKey) {
    journal.Record(clock.Now(), "Connect", apiKey);
    // Repeated connects count too, and the key is not checked, so an empty one also connects.
    ++connectCount;
}

void ScriptedAttribution::TrackAdRevenue(const AdRevenueImpression& impression) {
    const std::string detail = impression.adUnitId + " " + impression.adNetwork;
    if (!IsConnected()) {
        journal.Record(clock.Now(), "TrackAdRevenueBeforeConnect", detail);
        return;
    }
    journal.Record(clock.Now(), "TrackAdRevenue", detail);
    impressions.push_back(impression);
}

}  // namespace platform
