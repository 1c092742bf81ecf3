/*
 * Counts every question before consulting the script, so failed ones count too; a failure leaves
 * `code` untouched.
 */
#include "platform/device/ScriptedCompanionLibrary.h"

namespace platform {

bool ScriptedCompanionLibrary::GetCountryCode(std::string& code, std::string& error) {
    ++questions;
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    code = country;
    return true;
}

}  // namespace platform
