/*
 * Sets the time scale of the whole world; calls are not counted, so a single false ends slow
 * motion however many times it was started.
 */
#include "framework/characters/SlowmoToggler.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace Characters {

void SlowmoToggler::Slowmo(bool slowmo) {
    if (engine::World* world = GetWorld()) world->SetTimeScale(slowmo ? SLOW_TIME_SCALE : 1);
}

void SlowmoToggler::Describe(engine::TypeBuilder& t) { t.Operation<&SlowmoToggler::Slowmo>("Slowmo"); }

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::SlowmoToggler, "SlowmoToggler")
