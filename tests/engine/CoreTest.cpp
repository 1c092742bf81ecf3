#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsciiCase.h"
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

// Hooks that change the tree in the middle of a pass: each sibling is created and enabled exactly
// once, and nothing is enabled before the creation hooks of its batch have returned.
TEST(World, TreeChangesDuringCreationNeitherSkipNorRepeatASibling) {
    struct Hooked : Probe {
        using Probe::Probe;
        std::function<void()> onCreate, onEnable;
        void OnCreate() override {
            journal->Add(name + ".create");
            if (onCreate) onCreate();
            journal->Add(name + ".created");
        }
        void OnEnable() override {
            journal->Add(name + ".enable");
            if (onEnable) onEnable();
        }
    };
    Journal j;
    World world;
    Scene* scene = world.CreateDetachedScene("Level");
    Node* parent = scene->CreateNode("Parent");
    Node* mover = parent->CreateChild("Mover");
    Node* adder = parent->CreateChild("Adder");
    Node* doomed = parent->CreateChild("Doomed");
    Node* last = parent->CreateChild("Last");
    Node* lateRoot = scene->CreateNode("LateRoot");
    auto* m = mover->AddComponent<Hooked>(&j, "mover");
    mover->AddComponent<Hooked>(&j, "mover2");
    auto* a = adder->AddComponent<Hooked>(&j, "adder");
    doomed->AddComponent<Hooked>(&j, "doomed");
    last->AddComponent<Hooked>(&j, "last");
    auto* late = lateRoot->AddComponent<Hooked>(&j, "late");
    m->onCreate = [&] { world.MarkPersistent(mover); };  // what a persistent singleton does
    a->onCreate = [&] {
        world.Destroy(doomed);
        adder->CreateChild("Added")->AddComponent<Hooked>(&j, "added");
        last->SetParent(lateRoot);  // a sibling yet to be walked moves under a later root
    };
    late->onEnable = [&] { lateRoot->CreateChild("FromEnable")->AddComponent<Hooked>(&j, "fromEnable"); };

    world.ActivateScene(scene);
    for (const char* name : {"mover", "mover2", "adder", "doomed", "last", "late", "added", "fromEnable"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), std::string(name) + ".create"), 1);
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), std::string(name) + ".enable"), 1);
    }
    auto at = [&](const std::string& line) { return std::find(j.lines.begin(), j.lines.end(), line) - j.lines.begin(); };
    for (const char* name : {"mover", "mover2", "adder", "doomed", "last", "late", "added"})
        EXPECT_LT(at("mover.created"), at(std::string(name) + ".enable")) << name << " enabled inside mover's creation hook";
    EXPECT_LT(at("late.created"), at("mover.enable")) << "the scene's creation hooks all run before its first enable";
    EXPECT_EQ(mover->GetScene(), world.PersistentScene());

    world.Tick(0.016f);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "doomed.destroy"), 1);
    EXPECT_EQ(parent->ChildCount(), 1u) << "only the adder stays under the parent";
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

// A system's hook may add systems (a world's first tween adds the tween system from wherever it is made):
// in every hook of the frame the walk over the systems survives the list growing, and the new ones
// take part from then on.
TEST(World, ASystemAddedByAnotherSystemsHookJoinsTheFrameSafely) {
    struct Counter : WorldSystem {
        int begins = 0, steps = 0, updates = 0, ends = 0;
        void OnFrameBegin(World&) override { ++begins; }
        void OnPhysicsStep(World&, float) override { ++steps; }
        void OnUpdate(World&) override { ++updates; }
        void OnFrameEnd(World&) override { ++ends; }
    };
    struct Spawner : WorldSystem {
        int hook;  // 0 begin, 1 physics step, 2 update, 3 end
        std::vector<Counter*> made;
        explicit Spawner(int hook) : hook(hook) {}
        void Add(World& w, int at) {
            // Enough systems at once that the list must move.
            if (at == hook && made.empty())
                for (int i = 0; i < 32; ++i) made.push_back(w.AddSystem(std::make_unique<Counter>()));
        }
        void OnFrameBegin(World& w) override { Add(w, 0); }
        void OnPhysicsStep(World& w, float) override { Add(w, 1); }
        void OnUpdate(World& w) override { Add(w, 2); }
        void OnFrameEnd(World& w) override { Add(w, 3); }
    };
    for (int hook = 0; hook < 4; ++hook) {
        SCOPED_TRACE(hook);
        World world;
        auto* spawner = world.AddSystem(std::make_unique<Spawner>(hook));
        world.Tick(0.02f);
        world.Tick(0.02f);
        ASSERT_EQ(spawner->made.size(), 32u);
        // From the hook after the one that made it, every hook of the second frame reached it.
        EXPECT_GE(spawner->made.back()->ends, 1);
        EXPECT_EQ(spawner->made.back()->begins, hook == 0 ? 2 : 1);
    }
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

namespace {

// Counts what a node told it.
struct Watcher : NodeObserver {
    int moved = 0, layers = 0, hooks = 0;
    void OnTransformChanged(Node&) override { ++moved; }
    void OnLayerChanged(Node&) override { ++layers; }
    void OnContactHooksChanged(Node&) override { ++hooks; }
};

struct TriggerListener : Component {
    void OnTriggerEnter3D(Collider3D&) override {}
};
struct Quiet : Component {};

}  // namespace

TEST(Node, ObserversHearOfChangesOnceUntilTheyLook) {
    World world;
    Scene* scene = world.CreateScene("S");
    Node* parent = scene->CreateNode("P");
    Node* child = parent->CreateChild("C");
    child->Position();
    Watcher w;
    child->AddObserver(w);

    child->SetLocalPosition({1, 0, 0});
    child->SetLocalScale({2, 2, 2});
    EXPECT_EQ(w.moved, 1) << "told once until the matrix is read";
    child->WorldMatrix();
    parent->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(w.moved, 2) << "an ancestor's move";
    child->Position();
    Node* other = scene->CreateNode("O");
    child->SetParent(other, true);
    EXPECT_EQ(w.moved, 3) << "a new parent";

    child->SetLayer(0);
    child->SetLayer(4);
    child->SetLayer(4);
    EXPECT_EQ(w.layers, 1) << "only a layer that differs";

    child->AddComponent<TriggerListener>();
    child->AddComponent<TriggerListener>();
    child->AddComponent<Quiet>();
    EXPECT_EQ(w.hooks, 1) << "only hooks the node had none of";

    child->RemoveObserver(w);
    child->Position();
    child->SetLocalPosition({3, 0, 0});
    child->SetLayer(5);
    EXPECT_EQ(w.moved, 3);
    EXPECT_EQ(w.layers, 1);
}

// Node names, header names and commands are compared without case; a name in another script keeps
// its bytes (std::tolower would depend on the process's locale).
TEST(AsciiCase, LowersOnlyAsciiLettersAndComparesThatWay) {
    EXPECT_EQ(engine::AsciiLower("Content-TYPE 9_z"), "content-type 9_z");
    EXPECT_EQ(engine::AsciiLower("\xC3\x9C" "bung \xD0\x9F"), "\xC3\x9C" "bung \xD0\x9F");
    EXPECT_TRUE(engine::SameIgnoringAsciiCase("Help", "hELP"));
    EXPECT_FALSE(engine::SameIgnoringAsciiCase("help", "hel"));
    EXPECT_FALSE(engine::SameIgnoringAsciiCase("\xC3\x9C", "\xC3\xBC"));
}
