#pragma once
// The companion library's stand-in: answers the scripted country, or fails with the scripted
// message, and counts the questions (the service asks again while it has no country).
#include <string>

#include "platform/device/CompanionLibrary.h"

namespace platform {

class ScriptedCompanionLibrary : public CompanionLibrary {
public:
    explicit ScriptedCompanionLibrary(std::string country = "vn") : country(std::move(country)) {}

    void SetCountry(std::string code) {
        country = std::move(code);
        failure.clear();
    }
    // A non-empty message makes every question fail with it.
    void SetFailure(std::string message) { failure = std::move(message); }
    int QuestionCount() const { return questions; }

    bool GetCountryCode(std::string& code, std::string& error) override;

private:
    std::string country;
    std::string failure;
    int questions = 0;
};

}  // namespace platform
