/*
 * Passes a stylus tap reported by the native layer on to an event channel.
 */
#include "services/push/TXHelperCallback.h"

#include "engine/data/TypeRegistry.h"
#include "engine/events/Events.h"

namespace Tarvex {

void TXHelperCallback::OnApplePencil(const std::string&) {
    // With no channel assigned in the scene data, the tap is ignored.
    if (Events::BasicEvent* channel = ApplePencilTap.Get()) channel->Raise();
}

void TXHelperCallback::Describe(engine::TypeBuilder& t) {
    t.Field<&TXHelperCallback::ApplePencilTap>("ApplePencilTap")
        .Operation<&TXHelperCallback::OnApplePencil>("OnApplePencil");
}

}  // namespace Tarvex

ENGINE_REGISTER_COMPONENT(Tarvex::TXHelperCallback, "Tarvex.TXHelperCallback")
