#pragma once
// A pin carrying two horizontal platforms: besides its own band it is blocked when a ray from any
// platform end, taken back to the pin's rest position, meets another pin along the pull direction.
#include "games/pullpin/Pin.h"

namespace PullThePinGame {

class CavePin : public Pin {
public:
    // --- level data; the platforms are looks only, each end marker is optional
    engine::Ref<engine::Node> upperPlatform, uLeftEnd, uRightEnd;
    engine::Ref<engine::Node> lowerPlatform, lLeftEnd, lRightEnd;

    bool HasBlockedTarget() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
