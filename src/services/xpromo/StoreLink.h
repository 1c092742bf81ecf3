#pragma once
// The store page of an advertised game. The package id and the campaign id come from the server, so
// neither may change the shape of the address: a package id must look like one, and the campaign id
// is percent-encoded into the referrer.
#include <optional>
#include <string>

namespace Tarvex {

// Letters, digits, dots and underscores, not empty: all a package id may hold.
bool IsValidBundleId(const std::string& bundleId);

// "market://details?id=<bundleId>", with "&referrer=campaign_id%253D<campaignId>" when the campaign id
// is not empty. nullopt when the package id is not valid.
std::optional<std::string> StoreLink(const std::string& bundleId, const std::string& campaignId);

}  // namespace Tarvex
