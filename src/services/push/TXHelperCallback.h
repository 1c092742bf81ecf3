#pragma once
// Receives messages from the phone's native layer by operation name; what listens to the channels
// it raises is scene data.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Events {
class BasicEvent;
}
namespace engine {
class TypeBuilder;
}

namespace Tarvex {

class TXHelperCallback : public engine::Component {
public:
    engine::Ref<Events::BasicEvent> ApplePencilTap;  // scene data

    // The native layer reports a stylus tap; its data text is not read.
    void OnApplePencil(const std::string& dataString);

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Tarvex
