#pragma once
// The save-store keys shared by several services. Keys owned by a single class (money, shop, gift)
// are declared by that class.

namespace Tarvex::SDK {

struct SaveString {
    static constexpr const char* CFGID = "CFGID";                  // text: id of the last remote configuration
    static constexpr const char* TXUID = "TXUID";                  // text: user id assigned by the server
    static constexpr const char* CONFIG_URL = "ConfigURL";         // text: address of the cached configuration
    static constexpr const char* BUILD_NUMBER = "BUILD_NUMBER";    // text: build that ran last
    static constexpr const char* LANGUAGE = "LANGUAGE";            // text: language last loaded
    static constexpr const char* AUDIO_SETTING = "AUDIO_SETTING";  // text: audio settings record as JSON
};

}  // namespace Tarvex::SDK
