/*
 * Settles what a food's contact does: stick to a wall, score, or count as a miss.
 * OnCollisionEnter3D tries them in that order, and isCalculate keeps the score and miss branches
 * to one run per food.
 */
#include "games/flickpet/FoodItem.h"

#include <string>

#include "audio/HapticFeedback.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/CollisionMatrix.h"
#include "framework/characters/Emoji.h"
#include "framework/characters/PoopCheck.h"
#include "framework/game/GameSounds.h"
#include "framework/helpers/NodeNames.h"

namespace FlickPetGame {

namespace {
bool IsWall(const engine::Node& node) {
    return Helpers::LowerName(node).find("wall") != std::string::npos;
}
}  // namespace

void FoodItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    if (!collision.node) return;
    // Tested before isCalculate, so a food that has already touched something else can still stick
    // to a wall. Food without a splat treats a wall like any other surface below.
    if (Characters::PoopCheck* splat = _poopCheck.Get(); splat && IsWall(*collision.node)) {
        splat->OnActive();
        splat->GetNode()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        isCalculate = true;
        // Kinematic, so gravity and later hits no longer move the stuck food.
        if (engine::Rigidbody3D* body = _rid.Get()) body->SetBodyType(engine::BodyType3D::KINEMATIC);
        return;
    }
    Game* g = game.Get();
    if (isCalculate || !g) return;
    isCalculate = true;
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    BaseGame::PlaySound(ExSoundIDs::SFX_IMPACT_SOFT);
    // A zero mask means no layer scores here; a mask of 8 has bit 3 set, so only layer 3 does.
    if (trackLayer != 0 && engine::MaskHasLayer(trackLayer, collision.node->Layer())) {
        g->OnScore(1);
        engine::Destroy(GetNode());
        return;
    }
    if (Characters::Emoji* bubble = g->_emoji.Get()) bubble->OnRandomAngry();
    // isCalculate stays set during this last second, so a bounce onto a scoring layer no longer
    // counts here.
    engine::Destroy(GetNode(), 1);
}

void FoodItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&FoodItem::trackLayer>("trackLayer")
        .Field<&FoodItem::type>("type")
        .Field<&FoodItem::_poopCheck>("_poopCheck")
        .Field<&FoodItem::_rid>("_rid");
}

}  // namespace FlickPetGame

ENGINE_REGISTER_COMPONENT(FlickPetGame::FoodItem, "FlickPetGame.FoodItem")
