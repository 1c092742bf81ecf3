#pragma once
// A particle effect (confetti, smoke, hits). Headless it keeps the effect's clock only, so game
// logic can wait for an effect to finish: a level may end when its last effect has died out.
// Play, Stop and the queries cover the effect's sub-effects too: the ParticleEffects on nodes
// below this one. Only shown effects (active and enabled) take part: a hidden one is stopped and
// ignores Play, as it could never finish.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Sprite;
class TypeBuilder;

class ParticleEffect : public Component {
public:
    float duration = 1;        // seconds of game time one run emits
    bool loop = false;         // true: runs again and again until stopped
    bool playOnEnable = true;  // plays whenever the node becomes active
    float startDelay = 0;      // seconds of game time between Play and the first emission

    // --- the look. The renderer draws the particles as a function of the effect's clock, so a frame
    // shows the same particles at any frame rate; game logic sees only the clock.
    float rate = 0;                      // particles a second while emitting; 0: nothing is drawn
    float lifetime = 1;                  // seconds a particle lives
    float speed = 2;                     // world units a second at birth
    float spread = 30;                   // degrees either side of the node's up a particle leaves at
    float gravity = 0;                   // world units a second squared, down the world's y
    float size = 0.3f;                   // world units across at birth
    float endSize = 0;                   // at the end of its life
    glm::vec4 color{1, 1, 1, 1};         // RGBA 0..1 at birth
    glm::vec4 endColor{1, 1, 1, 0};      // at the end of its life
    Ref<Sprite> sprite;                  // the particles' picture; none: a soft dot

    // Starts again from the beginning, also when already playing.
    void Play();
    // Ends the effect at once; nothing outlives it headless.
    void Stop();
    // Whether this effect or one of its sub-effects is running: between Play and startDelay +
    // duration later (forever when looping), unless stopped or disabled since.
    bool IsPlaying() const;
    // Whether any particle of the effect or its sub-effects may still be on screen. Particles have
    // no life of their own headless, so this equals IsPlaying(); callers that wait for an effect
    // to die out ask this one.
    bool IsAlive() const;
    // Seconds of game time since the last Play of this effect alone.
    float Elapsed() const { return elapsed; }
    // Whether this effect alone is running (its sub-effects aside).
    bool IsRunningAlone() const { return RunsAlone(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder& t);

private:
    bool RunsAlone() const;
    template <class Fn>
    void ForEachEffect(Fn fn) const;

    bool running = false;
    float elapsed = 0;
};

}  // namespace engine
