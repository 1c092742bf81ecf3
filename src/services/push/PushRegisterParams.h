#pragma once
// Body of the push registration; keys in this order, all texts. It carries the push token: never log it.
#include <string>
#include <string_view>

#include "shell/persistence/SaveRecord.h"

namespace Tarvex {

struct PushRegisterParams {
    static constexpr const char* PUSH_PLATFORM = "FCM";  // the push transport the server knows

    std::string token;
    std::string platform = PUSH_PLATFORM;
    std::string txUid;
    std::string bundleId;  // this game's package id
    std::string country;
};

}  // namespace Tarvex

template <>
struct Tarvex::SaveRecord<Tarvex::PushRegisterParams> {
    static constexpr std::string_view TYPE_NAME = "PushRegisterParams";
    static std::string ToJson(const PushRegisterParams& record);
};
