// A fill-up level cannot be played without a box in its row or a foam kind to pour: the loader's data
// check names the game's node and what is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/scene/DataFault.h"
#include "engine/scene/NodeTemplate.h"
#include "games/fillup/Box.h"
#include "games/fillup/Game.h"
#include "games/fillup/Spawner.h"

namespace {

// Each row builds a small level by hand in a fresh world, leaves out at most one part and asks
// FirstDataFault for the result directly; no frame is played.
TEST(FillUpData, ALevelWithoutBoxesOrFoamKindsIsRefusedNamingTheGamesNode) {
    struct Case {
        const char* what;
        bool box, foam, spawner;
        std::string fault;  // after `node "Level/Game" (FillUpGame.Game): `
    };
    // A faulty row lacks exactly one part, so the expected text does not depend on the order in
    // which the parts are checked.
    const std::vector<Case> cases = {
        {"playable", true, true, true, ""},
        {"no box", false, true, true, "boxParent \"Boxes\" holds no active FillUpGame.Box"},
        {"no foam kind", true, false, true, "foamPrefs names no foam template"},
        {"no dispenser", true, true, false, "spawner is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
        engine::Scene* scene = world.CreateScene("FillUpData");
        engine::Node* level = scene->CreateNode("Level");
        auto* game = level->CreateChild("Game")->AddComponent<FillUpGame::Game>();
        engine::Node* boxes = level->CreateChild("Boxes");
        game->boxParent = boxes;
        // boxParent is set in every row, so "no box" tests a row node that exists but holds
        // nothing, not a missing reference.
        if (c.box) boxes->CreateChild("Box")->AddComponent<FillUpGame::Box>();
        if (c.foam) {
            std::string error;
            // A template that fails to load ends the whole test here, not just this row, and
            // prints the store's error.
            auto* poop = store->Load<engine::NodeTemplate>("Templates/FillUp/Poop", &error);
            ASSERT_NE(poop, nullptr) << error;
            game->foamPrefs.emplace_back(poop);
        }
        if (c.spawner) game->spawner = level->CreateChild("Dispenser")->AddComponent<FillUpGame::Spawner>();
        const std::string fault = engine::FirstDataFault(*level);
        // The playable row expects an empty string without the prefix; "no dispenser" expects
        // `node "Level/Game" (FillUpGame.Game): spawner is not set`.
        EXPECT_EQ(fault, c.fault.empty() ? "" : "node \"Level/Game\" (FillUpGame.Game): " + c.fault);
    }
}

}  // namespace
