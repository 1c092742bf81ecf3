#pragma once
// What the publisher's server says about the campaigns of its other games, and what we ask it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/persistence/SaveRecord.h"

namespace Tarvex {

// One campaign; every field is a text on the wire and may be missing (then empty).
struct CrossPromoResponse {
    std::string imageLink;       // the sprite sheet
    std::string clickedLink;     // pinged on a tap
    std::string name;            // the advertised game's name, shown in the slot
    std::string impressionLink;  // pinged on a showing
    std::string campaignId;
    std::string bundleId;        // the advertised game's package id
    std::string appId;
    std::string resolution;      // cell size of the sheet, "<width>x<height>"; only the width is read

    // The width part of `resolution`; nullopt when it is not a whole number.
    std::optional<int> CellWidth() const;

    // Reads one campaign object. False with `error` naming the field when it is not one.
    static bool Parse(std::string_view json, CrossPromoResponse& out, std::string& error);
    // Reads the reply of the campaign request: a JSON array of campaign objects.
    static bool ParseList(std::string_view json, std::vector<CrossPromoResponse>& out, std::string& error);
};

// Body of the campaign request; keys in this order.
struct CrossPromoRequest {
    std::string txUid;
    std::string platform;
    std::string bundleId;  // this game's package id
};

}  // namespace Tarvex

// The request body is only ever written, so it has no reader.
template <>
struct Tarvex::SaveRecord<Tarvex::CrossPromoRequest> {
    static constexpr std::string_view TYPE_NAME = "CrossPromoRequest";
    static std::string ToJson(const CrossPromoRequest& record);
};
