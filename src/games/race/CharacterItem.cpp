/*
 * Turns the trigger entries of a runner's collider into race events: the slowdown and the finish
 * go to the runner, while money is paid through the game.
 */
#include "games/race/CharacterItem.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/helpers/NodeNames.h"
#include "games/race/AutoRoadItem.h"
#include "games/race/Game.h"

namespace RaceGame {

std::string CharacterItem::DataFault() const { return _autoRoad ? "" : "_autoRoad: the runner of the collider is not set"; }

void CharacterItem::OnTriggerEnter3D(engine::Collider3D& other) {
    engine::Node& node = *other.GetNode();
    const std::string name = Helpers::LowerName(node);
    AutoRoadItem* runner = _autoRoad.Get();
    // Without its runner the collider reports nothing, not even money.
    if (!runner) return;
    // Each word apart: a finish line may carry money too.
    if (name.find("obstacle") != std::string::npos) runner->OnSpeedDown();
    if (name.find("win") != std::string::npos) runner->OnWin();
    if (name.find("money") != std::string::npos)
        if (Game* g = game.Get()) {
            // Paying and removing go together: with no game to pay, the pickup stays in the level.
            // Destroying its node keeps a later runner from taking it again.
            g->OnGetMoney();
            engine::Destroy(&node);
        }
}

void CharacterItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&CharacterItem::_autoRoad>("_autoRoad");
}

}  // namespace RaceGame

ENGINE_REGISTER_COMPONENT(RaceGame::CharacterItem, "RaceGame.CharacterItem")
