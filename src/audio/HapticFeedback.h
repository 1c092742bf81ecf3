#pragma once
// Haptic requests of the game code. This build has no haptic device behind it: a request is only
// counted, so tests and the debug tools can see what the game asked for.
#include <cstdint>

enum class UIFeedbackType : int32_t {
    NONE = -1,
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};

class HapticFeedback {
public:
    static void Generate(UIFeedbackType type);

    // Requests of a kind since the last reset.
    static int RequestCount(UIFeedbackType type);
    // The latest request; NONE before the first one.
    static UIFeedbackType LastRequest();
    static void ResetRequests();
};
