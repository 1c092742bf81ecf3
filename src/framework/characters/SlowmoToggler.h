#pragma once
// Switches the world into slow motion and back, for dramatic moments wired in scene data.
#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class SlowmoToggler : public engine::Component {
public:
    static constexpr float SLOW_TIME_SCALE = 0.25f;  // game seconds per real second in slow motion

    // true: slow motion; false: normal speed (time scale 1).
    void Slowmo(bool slowmo);

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
