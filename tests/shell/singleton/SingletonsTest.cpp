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
    int created = 0;
    void OnCreate() override {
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
    Menu* menu = holder->CreateChild("Menu")->AddComponent<Menu>();
    EXPECT_EQ(menu->GetNode()->Parent(), nullptr);
    world.UnloadScene(boot);
    world.Tick(0.02f);
    EXPECT_EQ(Menu::Instance(), menu);
}

TEST(Singletons, AutoCreateFindsOrMakesOne) {
    {
        World world;
        App* app = App::Instance();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->GetNode()->Name(), "App");
        EXPECT_EQ(app->created, 1);
        EXPECT_EQ(App::Instance(), app);
    }
    World world;
    Scene* scene = world.CreateScene("Level");
    App* placed = scene->CreateNode("Placed")->AddComponent<App>();
    scene->CreateNode("Extra")->AddComponent<App>();
    CapturedLog log;
    // The first world's instance died with it; the new world's placed one is found, not doubled.
    EXPECT_EQ(App::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Tarvex]There is more than one App in the scene."));
    world.Tick(0.02f);
    EXPECT_EQ(placed->GetNode()->GetScene(), world.PersistentScene());
    EXPECT_EQ(App::Instance(), placed);
}

TEST(Singletons, PlainSingletonIsMadeOnce) {
    Counter::Instance().value = 5;
    EXPECT_EQ(Counter::Instance().value, 5);
}
