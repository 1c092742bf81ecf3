/*
 * Drives a character from its animated statuses to its removal from the world. SetStatus mirrors
 * the status to the animator; OnFallIn, called directly or through KnockOver, starts the FallIn
 * task, which waits and then sets DISAPPEAR. From then on OnUpdate counts currentDisappearTime up,
 * raises the dissolve on the materials gathered in OnStart, and calls Delete when the time is up.
 */
#include "framework/characters/Character.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace Characters {

namespace {

// ATTACK and DISAPPEAR reach the default; the null tells SetStatus to leave the animator alone.
const char* TriggerOf(CHARSTATUS status) {
    switch (status) {
        case CHARSTATUS::IDLE: return "idle";
        case CHARSTATUS::WALK: return "walk";
        case CHARSTATUS::RUN: return "run";
        case CHARSTATUS::PUSH: return "push";
        case CHARSTATUS::PAIN: return "pain";
        default: return nullptr;
    }
}

}  // namespace

const std::vector<std::pair<std::string, int>>& EnumNames(CHARSTATUS) {
    static const std::vector<std::pair<std::string, int>> names{{"IDLE", 0}, {"WALK", 1}, {"RUN", 2}, {"ATTACK", 3},
                                                                {"PUSH", 4}, {"PAIN", 5}, {"DISAPPEAR", 6}};
    return names;
}

void Character::OnStart() {
    // Without a renderer the materials list stays empty, and the dissolve later has nothing to
    // change.
    if (!meshRenderer) return;
    materials.clear();
    for (engine::Material* material : meshRenderer->GetMaterials()) {
        material->EnableKeyword("ENABLE_DISSOLVE");
        material->SetTexture("_DissolveTex", dissolveTexture.Get());
        material->SetFloat("_Amount", 0);
        materials.push_back(material);
    }
}

void Character::SetStatus(CHARSTATUS s) {
    if (const char* trigger = TriggerOf(s); trigger && _anim) _anim->SetTrigger(trigger);
    // Kept even when no trigger fired, because OnUpdate waits for DISAPPEAR, which has none.
    _status = s;
}

void Character::OnFallIn(float delayTime) {
    if (isEnd) return;
    isEnd = true;
    StartTask(FallIn(delayTime));
}

bool Character::KnockOver(engine::Collider3D* touched, float delayTime) {
    if (isEnd) return false;
    // PAIN comes first; OnFallIn then sets isEnd, so a second hit returns false and leaves its
    // collider alone.
    SetStatus(CHARSTATUS::PAIN);
    if (touched) {
        touched->SetTrigger(true);
        engine::Destroy(touched);
    }
    OnFallIn(delayTime);
    return true;
}

engine::Task Character::FallIn(float delayTime) {
    co_await engine::Seconds(delayTime);
    SetStatus(CHARSTATUS::DISAPPEAR);
}

void Character::OnUpdate() {
    // The second test keeps Delete from running again in the frames before the node is destroyed.
    if (_status != CHARSTATUS::DISAPPEAR || currentDisappearTime >= DISAPPEAR_TIMER) return;
    currentDisappearTime += Time().deltaTime;
    // The body stays whole for the first half, so the fall reads before it fades.
    const float half = DISAPPEAR_TIMER / 2;
    // With DISAPPEAR_TIMER 1, half is 0.5: at 0.75 s the amount is (0.75 - 0.5) / 0.5 = 0.5. The
    // last step can overshoot the timer, so min holds the amount at 1.
    if (currentDisappearTime > half) SetDissolveAmount(std::min(1.0f, (currentDisappearTime - half) / half));
    if (currentDisappearTime >= DISAPPEAR_TIMER) Delete();
}

void Character::SetDissolveAmount(float value) {
    for (auto& material : materials)
        if (material) material->SetFloat("_Amount", value);
}

void Character::Delete() {
    if (objDisplay) objDisplay->SetActive(false);
    engine::Destroy(GetNode(), 0.1f);
}

void Character::Describe(engine::TypeBuilder& t) {
    t.Field<&Character::meshRenderer>("meshRenderer")
        .Field<&Character::dissolveTexture>("dissolveTexture")
        .Field<&Character::_anim>("_anim")
        .Field<&Character::_status>("_status")
        .Field<&Character::objDisplay>("objDisplay")
        .Field<&Character::DISAPPEAR_TIMER>("DISAPPEAR_TIMER")
        .Operation<&Character::SetStatus>("SetStatus")
        .Operation<&Character::OnFallIn>("OnFallIn")
        .Operation<&Character::SetDissolveAmount>("SetDissolveAmount")
        .Operation<&Character::Delete>("Delete");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::Character, "Character")
