#pragma once
// Watches a particle effect after it was played or stopped and reports once when it has died out,
// so pooled effects can be handed back the moment nothing of them is left on screen.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEffect.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class ParticleSystemLifeCheck : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> pSystem;  // none: the effect on this node, taken when created
    // Called once with this node when the watched effect has died out, then cleared; set it again
    // before the next Play or Stop to hear about that run too.
    std::function<void(engine::Node*)> ItemStoppedCallback;
    bool shouldCheckAlive = false;  // watching; set by Play and Stop

    bool IsPlaying() const;
    // Play and Stop cover the effect's sub-effects and start the watch.
    void Play();
    void Stop();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
