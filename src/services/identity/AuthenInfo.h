#pragma once
// Body of the user-id request; keys in this order, all texts.
#include <string>
#include <string_view>

#include "shell/persistence/SaveRecord.h"

namespace Tarvex::SDK {

struct AuthenInfo {
    std::string advertisingId;
    std::string developerDeviceId;
    std::string bundleId;
    std::string platform;
    std::string country;
    std::string device;
    std::string osVersion;
    std::string txUid;
    std::string facebookId;
};

}  // namespace Tarvex::SDK

template <>
struct Tarvex::SaveRecord<Tarvex::SDK::AuthenInfo> {
    static constexpr std::string_view TYPE_NAME = "AuthenInfo";
    static std::string ToJson(const SDK::AuthenInfo& record);
};
