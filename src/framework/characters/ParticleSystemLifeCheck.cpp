#include "framework/characters/ParticleSystemLifeCheck.h"

#include "engine/data/TypeRegistry.h"

namespace Characters {

void ParticleSystemLifeCheck::OnCreate() {
    if (!pSystem) pSystem = GetComponent<engine::ParticleEffect>();
}

bool ParticleSystemLifeCheck::IsPlaying() const { return pSystem && pSystem->IsPlaying(); }

void ParticleSystemLifeCheck::Play() {
    if (pSystem) pSystem->Play();
    shouldCheckAlive = true;
}

void ParticleSystemLifeCheck::Stop() {
    if (pSystem) pSystem->Stop();
    shouldCheckAlive = true;
}

void ParticleSystemLifeCheck::OnUpdate() {
    // An effect that was destroyed has died out as well: its owner still gets the node back.
    if (!shouldCheckAlive || (pSystem && pSystem->IsAlive())) return;
    shouldCheckAlive = false;
    // Cleared before the call, so a callback that arms the next watch keeps its new callback.
    auto callback = std::move(ItemStoppedCallback);
    ItemStoppedCallback = nullptr;
    if (callback) callback(GetNode());
}

void ParticleSystemLifeCheck::Describe(engine::TypeBuilder& t) {
    t.Field<&ParticleSystemLifeCheck::pSystem>("pSystem")
        .Field<&ParticleSystemLifeCheck::shouldCheckAlive>("shouldCheckAlive")
        .Operation<&ParticleSystemLifeCheck::Play>("Play")
        .Operation<&ParticleSystemLifeCheck::Stop>("Stop");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::ParticleSystemLifeCheck, "ParticleSystemLifeCheck")
