#include "services/push/AdAnalyticsWrapper.h"

#include "shell/persistence/Logger.h"

namespace Tarvex {

void AdAnalyticsWrapper::SetSdk(platform::AdAnalytics* value) {
    sdk = value;
    hadInitUserID = false;
}

void AdAnalyticsWrapper::Initialize(const std::string& appKey) {
    if (!sdk) return;
    if (appKey.empty()) Logger::Error("no ad-analytics key in this build", "[AdAnalyticsWrapper]");
    else sdk->Initialize(appKey);
}

void AdAnalyticsWrapper::AddExtraUserID(const std::string& txuid) {
    if (hadInitUserID || txuid.empty() || !sdk) return;
    sdk->AddExtraUserId(txuid);
    hadInitUserID = true;
}

void AdAnalyticsWrapper::ChangeUserID(const std::string& txuid) {
    if (hadInitUserID || txuid.empty() || !sdk) return;
    sdk->ChangeUserId(txuid);
    hadInitUserID = true;
}

}  // namespace Tarvex
