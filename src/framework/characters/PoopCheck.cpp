/*
 * Chooses which of three optional nodes is visible from one application-wide switch. Creation
 * hides them all and then shows a single resting prop. OnActive reads the switch again instead of
 * remembering the choice, then swaps the resting poop for the splat and plays a sound.
 */
#include "framework/characters/PoopCheck.h"

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundSystem.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "shell/level/GameApplication.h"

namespace Characters {

namespace {

// Without a world the answer is false, so the booger is chosen.
bool HasPoop(engine::World* world) { return world && GameApplication::Instance(*world).hasPoop; }

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void PoopCheck::OnCreate() {
    Show(objPoop, false);
    Show(objBooger, false);
    Show(objPoopAnim, false);
    if (HasPoop(GetWorld()))
        Show(objPoop, true);
    else
        Show(objBooger, true);
}

void PoopCheck::OnActive() {
    if (!HasPoop(GetWorld())) return;
    Show(objPoop, false);
    if (objPoopAnim) {
        const float angle = glm::radians(static_cast<float>(Rand().RangeInt(0, 359)));
        // Multiplying on the right turns the splat about its own Y axis, on top of the rotation it
        // already has.
        objPoopAnim->SetLocalRotation(objPoopAnim->LocalRotation() * glm::angleAxis(angle, glm::vec3(0, 1, 0)));
        objPoopAnim->SetActive(true);
    }
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_POOP_HITPEOPLE_MISS_TOILET_1, ExSoundIDs::SFX_POOP_HITPEOPLE_MISS_TOILET_3);
}

void PoopCheck::Describe(engine::TypeBuilder& t) {
    t.Field<&PoopCheck::objPoop>("objPoop")
        .Field<&PoopCheck::objBooger>("objBooger")
        .Field<&PoopCheck::objPoopAnim>("objPoopAnim")
        .Operation<&PoopCheck::OnActive>("OnActive");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::PoopCheck, "PoopCheck")
