/*
 * Runs the clock of a particle effect and answers whether it is still going. Play and Stop reach
 * the shown effects at and below the node through ForEachEffect, while OnEnable, OnDisable and
 * OnUpdate handle just their own effect. Each effect advances its own elapsed time, and IsPlaying
 * is true as soon as one of them still runs.
 */
#include "engine/render/ParticleEffect.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace engine {

// This effect and every effect below its node. Hidden effects keep no clock (they are stopped when
// hidden), so only the shown ones take part.
template <class Fn>
void ParticleEffect::ForEachEffect(Fn fn) const {
    std::vector<ParticleEffect*> effects;
    GetNode()->GetComponentsInChildren<ParticleEffect>(effects);
    for (ParticleEffect* effect : effects)
        if (effect->IsActiveAndEnabled()) fn(*effect);
}

void ParticleEffect::Play() {
    ForEachEffect([](ParticleEffect& effect) {
        effect.running = true;
        // Each clock restarts at zero, and each effect then waits out its own startDelay.
        effect.elapsed = 0;
    });
}

void ParticleEffect::Stop() {
    ForEachEffect([](ParticleEffect& effect) { effect.running = false; });
}

// The time is tested here as well as in OnUpdate, so an effect whose startDelay and duration are
// both 0 does not count as running even right after Play.
bool ParticleEffect::RunsAlone() const { return running && (loop || elapsed < startDelay + duration); }

bool ParticleEffect::IsPlaying() const {
    bool any = false;
    ForEachEffect([&](const ParticleEffect& effect) { any = any || effect.RunsAlone(); });
    return any;
}

bool ParticleEffect::IsAlive() const { return IsPlaying(); }

void ParticleEffect::OnEnable() {
    // Without playOnEnable the effect stays stopped when shown, until Play is called.
    if (!playOnEnable) return;
    running = true;
    elapsed = 0;
}

// elapsed keeps its value; the next Play, or OnEnable with playOnEnable, sets it back to zero.
void ParticleEffect::OnDisable() { running = false; }

void ParticleEffect::OnUpdate() {
    if (!running) return;
    elapsed += Time().deltaTime;
    // With startDelay 0.5 and duration 1 the run ends at the first update where elapsed reaches
    // 1.5. A looping effect's clock just goes on growing and is not wrapped.
    if (!loop && elapsed >= startDelay + duration) running = false;
}

void ParticleEffect::Describe(TypeBuilder& t) {
    t.Field<&ParticleEffect::duration>("duration")
        .Field<&ParticleEffect::loop>("loop")
        .Field<&ParticleEffect::playOnEnable>("playOnEnable")
        .Field<&ParticleEffect::startDelay>("startDelay")
        .Field<&ParticleEffect::rate>("rate")
        .Field<&ParticleEffect::lifetime>("lifetime")
        .Field<&ParticleEffect::speed>("speed")
        .Field<&ParticleEffect::spread>("spread")
        .Field<&ParticleEffect::gravity>("gravity")
        .Field<&ParticleEffect::size>("size")
        .Field<&ParticleEffect::endSize>("endSize")
        .Field<&ParticleEffect::color>("color")
        .Field<&ParticleEffect::endColor>("endColor")
        .Field<&ParticleEffect::sprite>("sprite")
        .Operation<&ParticleEffect::Play>("Play")
        .Operation<&ParticleEffect::Stop>("Stop");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ParticleEffect, "ParticleEffect")
