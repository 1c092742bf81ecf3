/*
 * Builds the store address of an advertised game, giving none when the package id fails the
 * character check.
 */
#include "services/xpromo/StoreLink.h"

#include <algorithm>

#include "platform/http/WebAddress.h"

namespace Tarvex {

bool IsValidBundleId(const std::string& bundleId) {
    return !bundleId.empty() && std::all_of(bundleId.begin(), bundleId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

std::optional<std::string> StoreLink(const std::string& bundleId, const std::string& campaignId) {
    if (!IsValidBundleId(bundleId)) return std::nullopt;
    std::string link = "market://details?id=" + bundleId;
    // The %253D is an equals sign encoded twice: one decoding leaves %3D, the next the sign
    // itself.
    if (!campaignId.empty()) link += "&referrer=campaign_id%253D" + platform::PercentEncode(campaignId);
    return link;
}

}  // namespace Tarvex
