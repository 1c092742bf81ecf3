// The campaign list the server replies to the cross-promotion request, and the single campaign of
// the shipped default ("cp_def.bin"). What the game then does with a campaign's texts must hold too:
// its cell width is read from "resolution", its links are checked as web addresses, and its id goes
// back to the server in tracked events, whose batch must still be valid JSON.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/http/WebAddress.h"
#include "services/tracking/TrackingRecords.h"
#include "services/xpromo/CrossPromoRecords.h"
#include "shell/persistence/RequestBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = fuzz::Bytes(data, size);
    std::vector<Tarvex::CrossPromoResponse> campaigns;
    std::string error;
    if (!Tarvex::CrossPromoResponse::ParseList(body, campaigns, error)) {
        Tarvex::CrossPromoResponse one;
        if (!Tarvex::CrossPromoResponse::Parse(body, one, error)) return 0;
        campaigns.push_back(one);
    }
    Tarvex::SDK::TrackingMessage batch;
    for (const Tarvex::CrossPromoResponse& campaign : campaigns) {
        campaign.CellWidth();
        platform::IsWebAddress(campaign.imageLink);
        platform::IsWebAddress(campaign.clickedLink);
        batch.subMessages.push_back({"impression_cross_promo", campaign.campaignId, 0, "", "", "", campaign.name});
    }
    const std::string sent = Tarvex::Utils::GetBodyRawFromSerializeClass(batch);
    fuzz::Check(nlohmann::json::parse(sent, nullptr, false).is_object(), "the events a reply leads to are valid JSON");
    return 0;
}
