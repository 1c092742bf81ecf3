/*
 * Keeps the time of the first load request after a reset and turns the time since then into event
 * text.
 */
#include "ads/AdRequestStats.h"

#include <algorithm>
#include <cmath>

namespace Ads {

void AdRequestStats::Reset() {
    counter = 0;
    lastSeen = -1;
    requestTime = 0;
}

void AdRequestStats::OnLoadRequest(double now) {
    if (counter <= lastSeen) return;
    lastSeen = counter;
    requestTime = now;
}

std::string AdRequestStats::EventValue(double now) const {
    const double elapsed = std::max(0.0, now - requestTime);
    // 75.9 s floors to 75 and gives "15".
    return std::to_string(static_cast<long long>(std::floor(elapsed)) % 60);
}

}  // namespace Ads
