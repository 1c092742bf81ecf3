/*
 * Drives the scene manager through loads and unloads that take several frames, with World::Tick as
 * the clock. A background load reads its file, builds in chunks, waits at 0.9 while activation is
 * held back, and then activates within a frame. The handle returned by a request is how a test
 * follows it. The last tests cover the list of scenes and which asset store the manager uses.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

// Progress goes from 0 to 0.1 once the file is read, climbs to 0.9 during the build and reaches 1
// on activation.
TEST(SceneManager, LoadsInTheBackgroundAndHoldsActivation) {
    SceneWorld w;
    w.scenes->SetBuildBudget(3);
    std::shared_ptr<SceneLoad> load = w.scenes->LoadSceneAsync("Level");
    // Set before the first frame, so the load cannot activate before the hold is in place.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress, 0);

    w.world.Tick(0.016f);
    EXPECT_FLOAT_EQ(load->progress, 0.1f) << "the first frame reads and checks the file";
    int buildFrames = 0;
    float last = load->progress;
    // The cap of 100 frames ends the loop if progress stops short of 0.9.
    while (load->progress < 0.9f && buildFrames < 100) {
        w.world.Tick(0.016f);
        ++buildFrames;
        EXPECT_GT(load->progress, last) << "every frame builds a chunk";
        last = load->progress;
    }
    EXPECT_GT(buildFrames, 2) << "a small budget spreads the build over several frames";
    // Extra frames show that the finished build stays put for as long as activation is held.
    for (int i = 0; i < 3; ++i) w.world.Tick(0.016f);
    EXPECT_EQ(load->progress, 0.9f) << "exactly, so a loading screen can wait for it";
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(load->scene, nullptr);
    EXPECT_EQ(w.world.FindScene("Level"), nullptr);
    EXPECT_TRUE(Journal().empty()) << "a scene held back runs no hooks";

    load->allowSceneActivation = true;
    w.world.Tick(0.016f);
    ASSERT_TRUE(load->isDone);
    EXPECT_TRUE(load->error.empty());
    EXPECT_EQ(load->progress, 1);
    ASSERT_NE(load->scene, nullptr);
    EXPECT_EQ(w.world.FindScene("Level"), load->scene);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hero.create", "hand.create", "hero.enable", "hand.enable"}));
    EXPECT_EQ(load->scene->FindNode("Hero")->GetComponent<Mover>()->target.Get(), load->scene->FindNode("Door"))
        << "references across chunks";
}

TEST(SceneManager, BackgroundLoadsRunInOrderAndAFailedOneBuildsNothing) {
    SceneWorld w;
    auto missing = w.scenes->LoadSceneAsync("Missing");
    auto level = w.scenes->LoadSceneAsync("Level");
    // Waits on the second load alone; loads run in order, so the first must be done by then.
    for (int i = 0; i < 10 && !level->isDone; ++i) w.world.Tick(0.016f);
    EXPECT_TRUE(missing->isDone);
    EXPECT_EQ(missing->scene, nullptr);
    EXPECT_EQ(missing->error, "Scenes/Missing.json: file not found");
    ASSERT_TRUE(level->isDone);
    EXPECT_NE(level->scene, nullptr);
    EXPECT_EQ(w.world.SceneCount(), 2u) << "the persistent scene and Level, nothing of the failed load";
}

TEST(SceneManager, UnloadIsDoneOnceTheNodesAreDestroyed) {
    SceneWorld w;
    Scene* scene = w.scenes->LoadScene("Level");
    ASSERT_NE(scene, nullptr);
    // A Ref turns false once its node is destroyed, where a plain pointer would dangle and could
    // not be tested.
    Ref<Node> hero(scene->FindNode("Hero"));
    Journal().clear();

    std::shared_ptr<SceneUnload> unload = w.scenes->UnloadSceneAsync(scene);
    EXPECT_FALSE(unload->isDone);
    EXPECT_EQ(w.world.FindScene("Level"), nullptr);
    // The disable hooks ran inside the call, before any frame; the destroy hooks wait for the next
    // Tick.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hero.disable", "hand.disable"}));
    EXPECT_TRUE(hero) << "nodes live until the end of the frame";

    w.world.Tick(0.016f);
    EXPECT_TRUE(unload->isDone);
    EXPECT_TRUE(unload->error.empty());
    EXPECT_FALSE(hero);
    EXPECT_EQ(Journal().back(), "hand.destroy");

    // A null scene and the persistent scene are refused: the handle comes back already done, with
    // an error, and the scene count stays at 1.
    for (Scene* wrong : {static_cast<Scene*>(nullptr), w.world.PersistentScene()}) {
        auto refused = w.scenes->UnloadSceneAsync(wrong);
        EXPECT_TRUE(refused->isDone);
        EXPECT_FALSE(refused->error.empty());
    }
    EXPECT_EQ(w.world.SceneCount(), 1u);
}

TEST(SceneManager, ScenesInBuildComeFromTheList) {
    SceneWorld w;
    EXPECT_TRUE(w.scenes->HasSceneList());
    EXPECT_EQ(w.scenes->ScenesInBuild(), (std::vector<std::string>{"Boot", "Level"}));

    // The Templates folder serves as a data root without a scene list, which gives an empty list.
    SceneWorld bare(FixtureRoot() / "Templates");
    EXPECT_FALSE(bare.scenes->HasSceneList());
    EXPECT_TRUE(bare.scenes->ScenesInBuild().empty());
}

TEST(SceneManager, UsesTheWorldsAssetStore) {
    World world;
    AssetStore* store = world.AddSystem(std::make_unique<AssetStore>(FixtureRoot()));
    // The store is added first and the manager's own root leads nowhere, so the load can succeed
    // only through the store already in the world.
    auto* scenes = world.AddSystem(std::make_unique<SceneManager>(world, "/nowhere"));
    EXPECT_NE(scenes->LoadScene("Pins"), nullptr);
    EXPECT_NE(store->Find("Templates/Pin"), nullptr) << "templates the scene named are cached in that store";

    World storeless;
    // With neither a root nor a store in the world, the manager can still be added, and the load
    // is what reports the problem.
    auto* lost = storeless.AddSystem(std::make_unique<SceneManager>(storeless));
    std::string error;
    EXPECT_EQ(lost->LoadScene("Level", &error), nullptr);
    EXPECT_NE(error.find("no asset store"), std::string::npos) << error;
}
