/*
 * Works in two steps. OnCreate instantiates a random template under this node and keeps its
 * character in badBoy; BeginGame later hands that character to the level, which the spawner knows
 * by then.
 */
#include "games/pullpin/villains/BadBoySpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/NodeTemplate.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void BadBoySpawner::OnCreate() {
    GameItem::OnCreate();
    engine::World* world = GetWorld();
    if (!world || badBoyPref.empty()) return;
    // Both ends of the range are included: three templates give 0 to 2. The test for an empty list
    // above keeps the upper end from being -1.
    const int pick = Rand().RangeInt(0, static_cast<int>(badBoyPref.size()) - 1);
    const engine::NodeTemplate* source = badBoyPref[static_cast<size_t>(pick)].Get();
    if (!source) {
        engine::LogError("BadBoySpawner \"" + GetNode()->Name() + "\": badBoyPref[" + std::to_string(pick) +
                         "] is empty");
        return;
    }
    engine::Node* spawned = engine::Instantiate(*world, *source, GetNode());
    // Looks on the root of the template only. With the Character deeper down, the node is still
    // placed, but it gets no speed and isn't registered here.
    if (Character* villain = spawned ? spawned->GetComponent<Character>() : nullptr) {
        villain->speed = speed;
        badBoy = villain;
    }
}

void BadBoySpawner::BeginGame() {
    GameItem::BeginGame();
    Game* g = game.Get();
    Character* villain = badBoy.Get();
    // The villain's own game pointer tells whether it is registered, so a repeated begin adds
    // nothing.
    if (g && villain && villain->game.Get() != g) g->AddObject(villain);
}

void BadBoySpawner::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&BadBoySpawner::badBoyPref>("badBoyPref").Field<&BadBoySpawner::speed>("speed");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::BadBoySpawner, "PullThePinGame.BadBoySpawner")
