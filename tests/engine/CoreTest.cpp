#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Records every hook with the component's name, so tests can check order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

class Probe : public Component {
public:
    Probe(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    void OnCreate() override { journal->Add(name + ".create"); }
    void OnStart() override { journal->Add(name + ".start"); }
    void OnEnable() override { journal->Add(name + ".enable"); }
    void OnDisable() override { journal->Add(name + ".disable"); }
    void OnDestroy() override { journal->Add(name + ".destroy"); }
    void OnUpdate() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnFixedUpdate() override { ++fixedSteps; }
    Journal* journal;
    std::string name;
    int updates = 0;
    int fixedSteps = 0;
    std::function<void()> onUpdate;
};

}  // namespace

TEST(World, HooksRunInOrderAndCreationPrecedesEnable) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    Scene* scene = world.CreateDetachedScene("Level");
    Node* a = scene->CreateNode("A");
    a->AddComponent<Probe>(&j, "a");
    a->CreateChild("B")->AddComponent<Probe>(&j, "b");
    EXPECT_TRUE(j.lines.empty()) << "a scene that is not active runs no hooks";

    world.ActivateScene(scene);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable"}));
    j.lines.clear();
    world.Tick(0.016f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "b.start"}));
    j.lines.clear();

    a->SetActive(false);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.disable", "b.disable"}));
    j.lines.clear();
    world.Destroy(a);
    world.Tick(0.016f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.destroy", "b.destroy"}));
}

TEST(World, RefReadsNullOnceDestroyedAndDestructionIsDeferred) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    Scene* scene = world.CreateScene("Level");
    Node* n = scene->CreateNode("N");
    auto* p = n->AddComponent<Probe>(&j, "p");
    Ref<Node> nodeRef(n);
    Ref<Probe> probeRef(p);

    world.Destroy(n);
    EXPECT_TRUE(nodeRef) << "destruction waits for the end of the frame";
    world.Tick(0.016f);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(probeRef);

    // A new object in the recycled slot is not mistaken for the old one.
    Node* other = scene->CreateNode("Other");
    EXPECT_NE(nodeRef.Get(), other);
}

TEST(World, DestroyDuringUpdateIsSafeForEveryone) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    Scene* scene = world.CreateScene("Level");
    Node* a = scene->CreateNode("A");
    Node* b = scene->CreateNode("B");
    auto* pa = a->AddComponent<Probe>(&j, "a");
    auto* pb = b->AddComponent<Probe>(&j, "b");
    Ref<Node> refA(a), refB(b);
    pa->onUpdate = [&] {
        world.Destroy(a);
        world.Destroy(b);
        world.Destroy(a);  // twice is harmless
    };
    int bUpdates = 0;
    pb->onUpdate = [&] { ++bUpdates; };
    world.Tick(0.016f);
    EXPECT_EQ(bUpdates, 1) << "b still ticks in the frame it was destroyed";
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    world.Tick(0.016f);
}

TEST(World, DelayedDestroyUsesGameTime) {
    World world;
    Scene* scene = world.CreateScene("Level");
    Ref<Node> n(scene->CreateNode("N"));
    world.Destroy(n.Get(), 0.5f);
    for (int i = 0; i < 4; ++i) world.Tick(0.1f);
    EXPECT_TRUE(n);
    world.Tick(0.1f);
    EXPECT_FALSE(n);
}

TEST(World, FixedStepsFollowTheAccumulatorAndAStallIsClamped) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto* p = world.CreateScene("Level")->CreateNode("N")->AddComponent<Probe>(&j, "p");
    for (int i = 0; i < 10; ++i) world.Tick(0.01f);  // 0.1 s of frames at 0.02 s per step
    EXPECT_EQ(p->fixedSteps, 5);
    world.Tick(30.0f);  // the app was in the background
    EXPECT_LE(world.GetTime().deltaTime, world.GetTime().maximumDeltaTime);
    EXPECT_LE(p->fixedSteps, 5 + 18);
    world.SetTimeScale(0);
    const int before = p->fixedSteps;
    world.Tick(0.1f);
    EXPECT_EQ(p->fixedSteps, before);
    EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, 0.1f);
}

TEST(World, PersistentNodesSurviveUnloadOfTheirScene) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    Scene* level = world.CreateScene("Level");
    Node* keep = level->CreateNode("Keep");
    keep->AddComponent<Probe>(&j, "keep");
    Node* child = keep->CreateChild("Child");
    Ref<Node> lost(level->CreateNode("Lost"));
    world.MarkPersistent(child);
    world.UnloadScene(level);
    EXPECT_EQ(world.FindScene("Level"), nullptr);
    world.Tick(0.016f);
    EXPECT_FALSE(lost);
    EXPECT_EQ(child->GetScene(), world.PersistentScene());
    EXPECT_EQ(child->Parent(), nullptr);
}

TEST(Node, WorldTransformFollowsParents) {
    World world;
    Scene* scene = world.CreateScene("S");
    Node* parent = scene->CreateNode("P");
    Node* child = parent->CreateChild("C");
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    child->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(child->Position().x, 1, 1e-5);
    EXPECT_NEAR(child->Position().y, 3, 1e-5);
    parent->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(child->Position().y, 4, 1e-5) << "a parent change reaches a cached child";
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child->Position()), 0, 1e-5);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(glm::length(child->Position()), 0, 1e-5);
    EXPECT_EQ(scene->FindNode("C"), child);
}
