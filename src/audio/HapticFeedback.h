#pragma once
// Haptic requests of the game code. This build has no haptic device behind it: a request is only
// counted, so tests and the debug tools can see what the game asked for. Each world keeps its own
// counts (a service made on first use).
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class World;
}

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
    // The haptics of `world`; a null world's requests go nowhere.
    static void Generate(engine::World* world, UIFeedbackType type);
    static HapticFeedback& Of(engine::World& world);

    void Generate(UIFeedbackType type);
    // Requests of a kind so far.
    int RequestCount(UIFeedbackType type) const;
    // The latest request; NONE before the first one.
    UIFeedbackType LastRequest() const { return last; }

private:
    // One counter per kind, NONE included; a kind outside the enumeration counts as NONE.
    static size_t Slot(UIFeedbackType type);

    std::array<int, 8> counts{};
    UIFeedbackType last = UIFeedbackType::NONE;
};
