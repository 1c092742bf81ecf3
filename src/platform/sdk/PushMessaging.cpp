/*
 * Maps a dependency status to a string literal, which callers may keep without copying or freeing.
 */
#include "platform/sdk/PushMessaging.h"

namespace platform {

const char* PushDependencyStatusName(PushDependencyStatus status) {
    switch (status) {
        case PushDependencyStatus::AVAILABLE: return "Available";
        case PushDependencyStatus::UNAVAILABLE_DISABLED: return "UnavailableDisabled";
        case PushDependencyStatus::UNAVAILABLE_INVALID: return "UnavailableInvalid";
        case PushDependencyStatus::UNAVAILABLE_MISSING: return "UnavailableMissing";
        case PushDependencyStatus::UNAVAILABLE_UPDATING: return "UnavailableUpdating";
        case PushDependencyStatus::UNAVAILABLE_UPDATE_REQUIRED: return "UnavailableUpdateRequired";
        case PushDependencyStatus::UNAVAILABLE_OTHER: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new enumerator is not handled.
    return "UnavailableOther";
}

}  // namespace platform
