#pragma once
// The publisher's native companion library on the phone, reached through the platform's bridge to
// native classes. The game asks it one thing: the device's country code.
#include <string>

namespace platform {

class CompanionLibrary {
public:
    virtual ~CompanionLibrary() = default;
    // The country code as the library gives it (letter case not guaranteed). On failure returns false
    // and sets `error` to the bridge's message; `country` is then left alone.
    virtual bool GetCountryCode(std::string& country, std::string& error) = 0;
};

}  // namespace platform
