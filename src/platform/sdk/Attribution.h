#pragma once
// The attribution SDK: connected with the game's API key at start and on every resume while online;
// ad-revenue impressions are forwarded to it.
#include <string>

namespace platform {

struct AdRevenueImpression {
    std::string adUnitId;
    std::string adNetwork;
    std::string placement;
    std::string currency = "USD";
    double revenue = 0;  // in `currency`
};

class Attribution {
public:
    virtual ~Attribution() = default;
    // Connecting again (on resume) is allowed and cheap.
    virtual void Connect(const std::string& apiKey) = 0;
    virtual void TrackAdRevenue(const AdRevenueImpression& impression) = 0;
};

}  // namespace platform
