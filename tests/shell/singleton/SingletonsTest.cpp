/*
 * Exercises four kinds of singleton: a component bound to its scene, a persistent one, a
 * persistent one made on demand, and a plain object. Each component test builds its own world,
 * adds components to nodes, and ticks before checking what happens to removed or destroyed nodes.
 * Instance() only looks an instance up, while Instance(world) on the auto-create kind may also
 * make one.
 */
#include <gtest/gtest.h>

#include "shell/singleton/Singletons.h"
#include "support/CapturedLog.h"

using namespace engine;
using namespace Tarvex::Utilities;

namespace {
class Sound : public SingletonComponent<Sound> {};
class Menu : public SingletonPersistent<Menu> {};
class App : public SingletonPersistentAutoCreate<App> {
public:
    // Counts runs of the creation hook, so a test can tell that on-demand creation ran it exactly
    // once.
    int created = 0;
    void OnCreate() override {
        // The override replaces the base hook, so the base's own creation step runs only through
        // this call.
        SingletonPersistentAutoCreate<App>::OnCreate();
        ++created;
    }
};
struct Counter : Singleton<Counter> {
    int value = 0;
};
}  // namespace

TEST(Singletons, TheFirstComponentWinsAndALaterOneRemovesItsNode) {
    World world;
    Scene* scene = world.CreateScene("Level");
    Sound* first = scene->CreateNode("A")->AddComponent<Sound>();
    // Held through a Ref because the node is expected to disappear during the tick; a raw pointer
    // could not be tested afterwards.
    Ref<Node> second(scene->CreateNode("B"));
    second->AddComponent<Sound>();
    world.Tick(0.02f);
    EXPECT_EQ(Sound::Instance(), first);
    EXPECT_FALSE(second);
    world.Destroy(first->GetNode());
    world.Tick(0.02f);
    EXPECT_EQ(Sound::Instance(), nullptr) << "a destroyed instance reads null, never dangles";
}

TEST(Singletons, PersistentKindDetachesItsNodeAndSurvivesTheScene) {
    World world;
    Scene* boot = world.CreateScene("Boot");
    Node* holder = boot->CreateNode("Holder");
    // Menu sits on a child node so that the detaching shows: its parent is already null after
    // AddComponent, before any tick.
    Menu* menu = holder->CreateChild("Menu")->AddComponent<Menu>();
    EXPECT_EQ(menu->GetNode()->Parent(), nullptr);
    world.UnloadScene(boot);
    world.Tick(0.02f);
    EXPECT_EQ(Menu::Instance(), menu);
}

TEST(Singletons, AutoCreateFindsOrMakesOne) {
    {
        World world;
        // Must come before the call with a world, which creates an instance that this lookup would
        // then find.
        EXPECT_EQ(App::Instance(), nullptr) << "asked without a world, nothing is made";
        App* app = &App::Instance(world);
        EXPECT_EQ(app->GetNode()->Name(), "App");
        EXPECT_EQ(app->created, 1);
        EXPECT_EQ(&App::Instance(world), app);
        EXPECT_EQ(App::Instance(), app);
    }
    World world;
    Scene* scene = world.CreateScene("Level");
    App* placed = scene->CreateNode("Placed")->AddComponent<App>();
    scene->CreateNode("Extra")->AddComponent<App>();
    // Capturing starts after both components were added, so the warning has to come from the
    // lookups below and not from adding the duplicate.
    CapturedLog log;
    // The first world's instance died with it; the new world's placed one is found, not doubled.
    EXPECT_EQ(App::Instance(), nullptr);
    EXPECT_EQ(&App::Instance(world), placed);
    EXPECT_TRUE(log.Contains("[Tarvex]There is more than one App in the scene."));
    world.Tick(0.02f);
    EXPECT_EQ(placed->GetNode()->GetScene(), world.PersistentScene());
    EXPECT_EQ(App::Instance(), placed);
}

// The application scene's case: a persistent singleton moves its node out of the scene while the
// scene's creation pass walks it; the node after it still gets its hooks, after the singleton's own.
TEST(Singletons, APersistentSingletonLeavingDuringCreationSkipsNoSibling) {
    // Notes in its own creation hook whether Menu already had an instance, which shows the order
    // of the two hooks.
    struct Sibling : Component {
        bool createdAfterMenu = false, enabled = false;
        void OnCreate() override { createdAfterMenu = Menu::Instance() != nullptr; }
        void OnEnable() override { enabled = true; }
    };
    World world;
    // A detached scene puts the hooks off until ActivateScene, so both nodes are in place when the
    // creation pass begins.
    Scene* app = world.CreateDetachedScene("App");
    Menu* menu = app->CreateNode("Menu")->AddComponent<Menu>();
    Sibling* next = app->CreateNode("Next")->AddComponent<Sibling>();
    world.ActivateScene(app);
    EXPECT_EQ(Menu::Instance(), menu);
    EXPECT_EQ(menu->GetNode()->GetScene(), world.PersistentScene());
    EXPECT_TRUE(menu->IsActiveAndEnabled());
    EXPECT_TRUE(next->createdAfterMenu);
    EXPECT_TRUE(next->enabled);
}

TEST(Singletons, PlainSingletonIsMadeOnce) {
    // The value is written through one call and read through another; a second object would read 0
    // instead of 5.
    Counter::Instance().value = 5;
    EXPECT_EQ(Counter::Instance().value, 5);
}
