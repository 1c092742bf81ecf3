#pragma once
// The two extra values of one ad type's load and impression events: the event value is the seconds
// part (0 to 59) of the time since the recorded load request, the level field the request counter.
// The request time is taken only when the counter has moved past the last one recorded, and nothing
// moves it, so in practice the events carry the time since the run's first load request and "0".
// Kept so: these values are part of what the publisher's server receives.
#include <string>

namespace Ads {

class AdRequestStats {
public:
    // Counter 0, nothing recorded (at Initialize).
    void Reset();
    // A load of this type is requested at `now` (seconds on the ad clock).
    void OnLoadRequest(double now);

    std::string EventValue(double now) const;
    std::string Level() const { return std::to_string(counter); }

private:
    int counter = 0;
    int lastSeen = -1;
    double requestTime = 0;
};

}  // namespace Ads
