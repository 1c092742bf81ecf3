#pragma once
// A simple animated character of the mini-games: plays its status on the animator and, once it has
// fallen out of the level, dissolves away over DISAPPEAR_TIMER and removes itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider3D;
class Material;
class MeshRenderer;
class Texture;
class TypeBuilder;
}  // namespace engine

namespace Characters {

enum class CHARSTATUS { IDLE = 0, WALK = 1, RUN = 2, ATTACK = 3, PUSH = 4, PAIN = 5, DISAPPEAR = 6 };
const std::vector<std::pair<std::string, int>>& EnumNames(CHARSTATUS);

class Character : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Texture> dissolveTexture;  // the noise the dissolve eats through
    engine::Ref<engine::Animator> _anim;
    CHARSTATUS _status = CHARSTATUS::IDLE;
    engine::Ref<engine::Node> objDisplay;  // the visible part, hidden on Delete
    // The renderer's own copies, taken on the first frame, so the dissolve shows on this one only.
    std::vector<engine::Ref<engine::Material>> materials;
    bool isEnd = false;             // the fall has begun
    float DISAPPEAR_TIMER = 1;      // seconds of game time the dissolve takes
    float currentDisappearTime = 0;  // seconds dissolved so far

    // Fires the status's trigger ("idle", "walk", "run", "push", "pain"; ATTACK and DISAPPEAR have
    // none) and keeps the status.
    void SetStatus(CHARSTATUS s);
    // Once only: after delayTime seconds of game time the character starts to disappear.
    void OnFallIn(float delayTime);
    // Knocked over by something that ran into it (the mini-games' walkers and flyers): in pain, the
    // collider that was touched becomes a trigger and goes, so nothing can knock it again, and it falls
    // delayTime later. false when it is already falling.
    bool KnockOver(engine::Collider3D* touched, float delayTime);
    // "_Amount" of every material: 0 whole, 1 gone.
    void SetDissolveAmount(float value);
    // Hides the visible part and destroys the character's node 0.1 s later.
    void Delete();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task FallIn(float delayTime);
};

}  // namespace Characters
