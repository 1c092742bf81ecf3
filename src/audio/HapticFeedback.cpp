#include "audio/HapticFeedback.h"

#include <array>
#include <cstddef>

namespace {

// One counter per kind, NONE included, so the record stays the same size however long the run.
std::array<int, 8> counts{};
UIFeedbackType last = UIFeedbackType::NONE;

// A kind outside the enumeration is counted as NONE.
size_t Slot(UIFeedbackType type) {
    const int index = static_cast<int>(type) + 1;
    return index >= 0 && index < static_cast<int>(counts.size()) ? static_cast<size_t>(index) : 0;
}

}  // namespace

void HapticFeedback::Generate(UIFeedbackType type) {
    ++counts[Slot(type)];
    last = type;
}

int HapticFeedback::RequestCount(UIFeedbackType type) { return counts[Slot(type)]; }

UIFeedbackType HapticFeedback::LastRequest() { return last; }

void HapticFeedback::ResetRequests() {
    counts.fill(0);
    last = UIFeedbackType::NONE;
}
