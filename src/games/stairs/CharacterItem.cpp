/*
 * Treats the basket as a stack of food nodes and turns the character's physics contacts into calls
 * on the level's game. A food trigger passes its pieces through OnAddFood and then OnArrangeFood,
 * while OnPoop takes the newest piece off the end, and both refresh the gauge. Deciding contacts
 * go through End, which sets _willEnd; the contact handlers ask Listening first, so contacts after
 * the deciding one are ignored.
 */
#include "games/stairs/CharacterItem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundSystem.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/characters/Emoji.h"
#include "framework/helpers/NodeNames.h"
#include "games/stairs/FoodItem.h"
#include "games/stairs/Game.h"

namespace StairPoop {

namespace {

// Shared by collisions and triggers. The match is exact and expects a name already in lower case.
// "duck" is not here because it loses only as a trigger.
bool Fatal(const std::string& name) { return name == "pipe" || name == "obstacle"; }

}  // namespace

std::string CharacterItem::DataFault() const {
    if (!poopTemplate) return "poopTemplate is not set";
    if (!tfPoops) return "tfPoops is not set";
    if (!tfBasket) return "tfBasket is not set";
    return {};
}

void CharacterItem::OnCreate() {
    GameItem::OnCreate();
    // The level data may already name food in listFoods, so the gauge is set from it at once.
    onUpdatePower(false);
}

void CharacterItem::Angry() {
    if (Characters::Emoji* face = _emoji.Get()) face->OnRandomAngry();
}

void CharacterItem::Happy() {
    if (Characters::Emoji* face = _emoji.Get()) face->OnRandomHappy();
}

bool CharacterItem::OnPoop() {
    // Pieces whose nodes are gone are dropped first, so the emptiness test counts real food and
    // back() below is a live node.
    std::erase_if(listFoods, [](const engine::Ref<engine::Node>& food) { return !food; });
    if (listFoods.empty()) {
        Angry();
        return false;
    }
    engine::World* world = GetWorld();
    const engine::NodeTemplate* source = poopTemplate.Get();
    const engine::Node* at = tfPoops.Get();
    if (world && source && at) {
        // The poop is created with no parent, so it stays where it fell while the duck moves on.
        // It is placed before it is activated.
        if (engine::Node* poop = engine::Instantiate(*world, *source, nullptr)) {
            poop->SetPosition(at->Position());
            poop->SetActive(true);
            engine::Destroy(poop, POOP_SECONDS);
        }
    }
    engine::Node* newest = listFoods.back().Get();
    // The piece leaves the stock before the gauge is refreshed, so the gauge shows the new count.
    // Its node lives on for 0.2 s, long enough for the 0.1 s shrink to finish.
    listFoods.pop_back();
    engine::Tween::Scale(newest, glm::vec3(0), 0.1f);
    engine::Destroy(newest, 0.2f);
    onUpdatePower(false);
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_POOPSTAIR);
    return true;
}

void CharacterItem::OnAddFood(engine::Node* food) {
    // With 15 pieces in stock a further one is left untouched, parent and scale included.
    if (food && static_cast<int>(listFoods.size()) < MAX_FOODS) {
        // The parent comes first because the rotation and scale that follow are local to the
        // basket. The piece then grows from nothing to FOOD_SCALE.
        food->SetParent(tfBasket.Get());
        food->SetLocalRotation(glm::quat(glm::radians(glm::vec3(-95, 90, 0))));
        food->SetLocalScale(glm::vec3(0));
        engine::Tween::Scale(food, glm::vec3(FOOD_SCALE), 0.1f);
        listFoods.emplace_back(food);
        if (SoundSystem* sounds = SoundSystem::Instance())
            sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    }
    onUpdatePower(false);
}

// Spaces the pieces along the basket's negative local x by index: at 0.12 the first sits at 0 and
// the third at -0.24. A missing node leaves its gap.
void CharacterItem::OnArrangeFood() {
    for (size_t i = 0; i < listFoods.size(); ++i)
        if (engine::Node* food = listFoods[i].Get())
            food->SetLocalPosition({-DeltaFoodHeight * static_cast<float>(i), 0, 0});
}

void CharacterItem::onUpdatePower(bool isForce) {
    engine::Node* gauge = objPoopStatus.Get();
    if (!gauge) return;
    // A tween still running from the last change would pull the scale towards an old count, so it
    // is cancelled first. Only y changes; x and z keep their present values.
    engine::Tweens::Cancel(gauge);
    const int count = std::clamp(static_cast<int>(listFoods.size()), 0, MAX_FOODS);
    glm::vec3 target = gauge->LocalScale();
    target.y = isForce ? 0.0f : static_cast<float>(count);
    engine::Tween::Scale(gauge, target, 0.1f);
}

// Also guarantees that game is set, which End and the floor handling rely on when they use it
// without a test.
bool CharacterItem::Listening() const { return game && !_willEnd && GetNode()->ActiveInHierarchy(); }

void CharacterItem::End(bool isWin) {
    _willEnd = true;
    game->OnWillEnd(isWin);
}

void CharacterItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    if (!Listening() || !collision.node) return;
    const std::string name = Helpers::LowerName(*collision.node);
    if (name == "floor") {
        game->UpdateDuckStatus(ChacraterStatus::WALKING);
        if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_IMPACT_SOFT);
    } else if (Fatal(name)) {
        Angry();
        End(false);
    } else if (name == "win") {
        Happy();
        End(true);
    }
}

void CharacterItem::OnCollisionExit3D(const engine::Collision3D& collision) {
    if (Listening() && collision.node && Helpers::LowerName(*collision.node) == "floor")
        game->UpdateDuckStatus(ChacraterStatus::FLYING);
}

void CharacterItem::OnTriggerEnter3D(engine::Collider3D& other) {
    if (!Listening()) return;
    const std::string name = Helpers::LowerName(*other.GetNode());
    if (name == "win") {
        End(true);
    } else if (Fatal(name) || name == "duck") {
        Angry();
        End(false);
    } else if (name.find("food") != std::string::npos) {
        FoodItem* food = other.GetNode()->GetComponent<FoodItem>();
        if (food && !food->GetActive()) {
            // Marked as taken before the pieces are handed over, so touching the same food again
            // adds nothing. The happy face shows either way.
            food->isActive = true;
            for (const engine::Ref<engine::Node>& piece : food->listFoods) OnAddFood(piece.Get());
            OnArrangeFood();
        }
        Happy();
    }
}

void CharacterItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&CharacterItem::poopTemplate>("poopTemplate")
        .Field<&CharacterItem::tfPoops>("tfPoops")
        .Field<&CharacterItem::tfBasket>("tfBasket")
        .Field<&CharacterItem::DeltaFoodHeight>("DeltaFoodHeight")
        .Field<&CharacterItem::_emoji>("_emoji")
        .Field<&CharacterItem::objPoopStatus>("objPoopStatus")
        .Field<&CharacterItem::listFoods>("listFoods");
}

}  // namespace StairPoop

ENGINE_REGISTER_COMPONENT(StairPoop::CharacterItem, "StairPoop.CharacterItem")
