#pragma once
// Small request and reply bodies shared by the configuration request and the version check, and the
// facts about this installation that go into them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/persistence/SaveRecord.h"

namespace Tarvex::SDK {

// What a request tells the server about this installation; the device identity supplies it.
struct AppIdentity {
    std::string bundleId;              // the application's package id
    std::string txUid;                 // the user id, empty until known
    std::string platform = "Android";  // the device-identity platform text
};
using AppIdentitySource = std::function<AppIdentity()>;

// Body of the configuration request; keys in this order.
struct RemoteConfigRequestInfo {
    std::string bundleId;
    std::string txUid;
    std::string platform;
    int32_t buildNumber = 0;
};

// Body of the version check; keys in this order. `platform` is lower case here, as the server expects.
struct VersionData {
    std::string bundleId;
    std::string platform = "android";
};

// Reply of the configuration request and of the version check.
struct ResponseData {
    std::string message;  // "" when the reply has none

    // False with `error` set when `body` is not a JSON object or `message` is not a text.
    static bool Parse(std::string_view body, ResponseData& out, std::string& error);
};

}  // namespace Tarvex::SDK

// Request bodies are only ever written, so these records have no reader.
template <>
struct Tarvex::SaveRecord<Tarvex::SDK::RemoteConfigRequestInfo> {
    static constexpr std::string_view TYPE_NAME = "RemoteConfigRequestInfo";
    static std::string ToJson(const SDK::RemoteConfigRequestInfo& record);
};

template <>
struct Tarvex::SaveRecord<Tarvex::SDK::VersionData> {
    static constexpr std::string_view TYPE_NAME = "VersionData";
    static std::string ToJson(const SDK::VersionData& record);
};
