/*
 * Switches the character's nodes on and off for the screens that show it. The active flag of
 * objDisplay is the only state: OnShow sets it, OnHideChar clears it and IsShown reads it back.
 */
#include "economy/results/CharacterHome.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void CharacterHome::OnShow() {
    // References that are not set are skipped, so a scene may leave some of these nodes out.
    for (const engine::Ref<engine::Node>& shown : {objDisplay, objNormal})
        if (engine::Node* node = shown.Get()) node->SetActive(true);
    for (const engine::Ref<engine::Node>& part : objEnviroiment)
        if (engine::Node* node = part.Get()) node->SetActive(true);
}

void CharacterHome::OnHideChar() {
    // Only the display goes; the flags of objNormal and the surroundings stay as they are.
    if (engine::Node* display = objDisplay.Get()) display->SetActive(false);
}

bool CharacterHome::IsShown() const {
    const engine::Node* display = objDisplay.Get();
    return display && display->ActiveSelf();
}

CharacterHome* CharacterHome::Find(const engine::World* world) {
    return world ? world->FindComponent<CharacterHome>() : nullptr;
}

void CharacterHome::Describe(engine::TypeBuilder& t) {
    t.Field<&CharacterHome::objDisplay>("objDisplay")
        .Field<&CharacterHome::objNormal>("objNormal")
        .Field<&CharacterHome::objEnviroiment>("objEnviroiment")
        .Operation<&CharacterHome::OnShow>("OnShow")
        .Operation<&CharacterHome::OnHide>("OnHide")
        .Operation<&CharacterHome::OnHideChar>("OnHideChar");
}

ENGINE_REGISTER_COMPONENT(CharacterHome, "CharacterHome")
