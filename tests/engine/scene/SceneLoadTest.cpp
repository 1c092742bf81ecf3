/*
 * Loads good fixture scenes and templates and compares the built nodes and components with the
 * data. The tests follow the loader's work from plain fields, through references and stored calls,
 * to template instances with nested overrides, and then to instancing at run time. Probe hooks
 * write to a shared journal, which shows when activation happened. A SceneWorld clears that
 * journal when it is built, so it has to come before the action whose hooks a test checks.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "SceneTestSupport.h"
#include "engine/scene/Layers.h"

using namespace engine;
using namespace scenetest;

namespace {

// Compares each axis within 0.0001, for values that went through trigonometry and so are not
// exact. Fields copied straight from the data are compared with == instead.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

}  // namespace

// Checks the Level scene piece by piece: nodes and transforms first, then Hero's Mover, then
// references that point forwards, backwards and to components.
TEST(SceneLoading, BuildsNodesTransformsAndEveryKindOfField) {
    SceneWorld w;
    std::string error;
    Scene* scene = w.scenes->LoadScene("Level", &error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_EQ(scene->Name(), "Level");
    EXPECT_EQ(w.world.FindScene("Level"), scene);
    ASSERT_EQ(scene->RootCount(), 3u);
    EXPECT_EQ(scene->Root(2)->Name(), "Node") << "a node without a name gets the default one";

    Node* hero = scene->FindNode("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Tag(), "Player");
    EXPECT_EQ(hero->Layer(), 1) << "layers by name, from Layers.json";
    EXPECT_TRUE(Near(hero->LocalPosition(), {1, 2, 3}));
    // Turning (1, 0, 0) by 90 degrees about y gives (cos 90, 0, -sin 90), which is (0, 0, -1).
    // Comparing a turned vector avoids depending on the sign of the quaternion, as q and -q are
    // the same rotation.
    EXPECT_TRUE(Near(hero->LocalRotation() * glm::vec3(1, 0, 0), {0, 0, -1})) << "Euler degrees: 90 about y";
    EXPECT_TRUE(Near(hero->LocalScale(), {2, 2, 2}));
    Node* hand = scene->FindNode("Hero/Arm/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Layer(), 2) << "layers by index";
    EXPECT_FALSE(scene->FindNode("Hero/Shadow")->ActiveSelf());
    EXPECT_EQ(hero->Child(0)->Name(), "Arm") << "children keep file order";

    auto* m = hero->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->flying);
    EXPECT_EQ(m->lives, 5);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_DOUBLE_EQ(m->weight, 70);
    EXPECT_EQ(m->label, "brave");
    EXPECT_EQ(m->size, glm::vec2(1, 2));
    EXPECT_EQ(m->offset, glm::vec3(0, 1, 0));
    EXPECT_EQ(m->tint, glm::vec4(1, 0.5f, 0.25f, 1));
    // glm gives Euler angles in radians, so they are converted before being compared with degrees.
    EXPECT_TRUE(Near(glm::degrees(glm::eulerAngles(m->turn)), {0, 0, 90}));
    EXPECT_EQ(m->area, (Rect{1, 0, 4, 0})) << "keys a rect record leaves out stay 0";
    EXPECT_EQ(m->mood, Mood::ANGRY);
    // ANGRY has the value 3 but is second in the list of names, so taking the number as a position
    // in that list would give a different result.
    EXPECT_EQ(m->otherMood, Mood::ANGRY) << "an enum by number";
    EXPECT_EQ(m->steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(m->path.size(), 2u);
    EXPECT_EQ(m->path[0].position, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(m->path[0].wait, 0.5f);
    EXPECT_EQ(m->path[1].position, glm::vec3(0)) << "record fields the data leaves out keep their defaults";
    EXPECT_FLOAT_EQ(m->home.wait, 9);

    Node* door = scene->FindNode("Door");
    auto* score = door->GetComponent<Counter>();
    EXPECT_EQ(m->target.Get(), door) << "a node reference to a later node of the file";
    EXPECT_EQ(m->counter.Get(), score) << "a component reference by the component's id";
    // Collects into a list to show that Door has exactly one Mover before its first element is
    // used.
    std::vector<Mover*> doorMovers;
    door->GetComponents(doorMovers);
    ASSERT_EQ(doorMovers.size(), 1u);
    EXPECT_FALSE(doorMovers[0]->Enabled());
    EXPECT_EQ(doorMovers[0]->counter.Get(), score) << "a node id names the node's component of the field's type";
    EXPECT_EQ(doorMovers[0]->target.Get(), hand) << "a reference back to an earlier, nested node";

    // Activation ran every creation hook before any enable hook; the inactive node ran none.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hero.create", "hand.create", "hero.enable", "hand.enable"}));
}

TEST(SceneLoading, PersistentCallsResolveTargetsAndInvoke) {
    SceneWorld w;
    Scene* scene = w.scenes->LoadScene("Level");
    ASSERT_NE(scene, nullptr);
    auto* m = scene->FindNode("Hero")->GetComponent<Mover>();
    Node* door = scene->FindNode("Door");
    auto* score = door->GetComponent<Counter>();
    ASSERT_EQ(m->onHit.calls.size(), 4u);

    // One Invoke runs the four stored calls. The string is the invocation's argument, and calls
    // that hold a fixed argument use their own instead, so the checks below tell the two sources
    // apart.
    m->onHit.Invoke(std::string("ouch"));
    EXPECT_EQ(score->count, 2) << "a fixed int argument";
    EXPECT_FALSE(door->ActiveSelf()) << "an operation of a node";
    EXPECT_EQ(score->lastWord, "ouch") << "a call without a fixed argument passes the invocation's";
    EXPECT_EQ(score->marked.Get(), door) << "a fixed reference argument";
}

// The scene holds a board, which itself holds two pin instances, so values can come from the pin
// template, the board's overrides and the scene's overrides.
TEST(Templates, InstancesApplyOverridesAndResolveReferencesIntoThem) {
    SceneWorld w;
    std::string error;
    Scene* scene = w.scenes->LoadScene("Pins", &error);
    ASSERT_NE(scene, nullptr) << error;
    Node* board = scene->FindNode("Board");
    ASSERT_NE(board, nullptr);
    Node* left = board->FindChild("LeftPin");
    Node* right = board->FindChild("RightPin");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->Layer(), 2);
    EXPECT_EQ(left->LocalPosition(), glm::vec3(-1, 0, 0)) << "instance keys set the template's root";
    ASSERT_NE(right->FindChild("BigHead"), nullptr) << "a node override inside the template";
    EXPECT_EQ(right->FindChild("BigHead")->LocalScale(), glm::vec3(2));
    ASSERT_NE(left->FindChild("Head"), nullptr) << "an override changes only its own instance";

    auto* leftMover = left->GetComponent<Mover>();
    auto* rightMover = right->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(leftMover->speed, 7) << "the scene's override of a nested instance";
    EXPECT_FALSE(leftMover->Enabled());
    EXPECT_FLOAT_EQ(rightMover->speed, 4) << "the board's own override";
    // The speed of 4 from the board survives beside this label from the scene, so an outer
    // override replaces the fields it gives and leaves the rest alone.
    EXPECT_EQ(rightMover->label, "scene") << "the outer file's override comes last";

    // References inside each instance point into that same instance.
    EXPECT_EQ(leftMover->target.Get(), left->FindChild("Head"));
    EXPECT_EQ(rightMover->target.Get(), right->FindChild("BigHead"));
    EXPECT_EQ(rightMover->counter.Get(), right->Child(0)->GetComponent<Counter>());
    // The board's own Mover reaches a node inside one of its nested instances, and it finds the
    // renamed one.
    EXPECT_EQ(board->GetComponent<Mover>()->target.Get(), right->FindChild("BigHead"));

    // The scene reaches into the nested instances, and an override names a node of the scene.
    Node* watcher = scene->FindNode("Watcher");
    auto* watching = watcher->GetComponent<Mover>();
    EXPECT_EQ(watching->target.Get(), left->FindChild("Head"));
    EXPECT_EQ(watching->counter.Get(), right->Child(0)->GetComponent<Counter>());
    // Here the reference leaves the instance: the scene's override points a pin's field at a node
    // outside the template.
    EXPECT_EQ(leftMover->counter.Get(), watcher->GetComponent<Counter>());
}

// Covers a live parent, a detached parent and no parent, giving the template both by path and as a
// loaded object.
TEST(Templates, InstantiateUnderALiveParentRunsCreationBeforeEnable) {
    SceneWorld w;
    Node* parent = w.world.CreateScene("Live")->CreateNode("Parent");
    std::string error;
    Node* first = Instantiate(w.world, "Templates/Pin", parent, &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(first->Parent(), parent);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"pin.create", "head.create", "pin.enable", "head.enable"}));

    Node* second = Instantiate(w.world, "Templates/Pin", parent);
    ASSERT_NE(second, nullptr);
    // Still two nodes after two instances, so instancing does not add to the stored template.
    EXPECT_EQ(w.Store().Load<NodeTemplate>("Templates/Pin")->NodeCount(), 2u);
    EXPECT_EQ(second->GetComponent<Mover>()->target.Get(), second->FindChild("Head"))
        << "each instance's references point into itself";
    EXPECT_EQ(first->GetComponent<Mover>()->target.Get(), first->FindChild("Head"));

    // Removes the hooks of the two live instances, so that the check for silence below covers the
    // detached one alone.
    Journal().clear();
    Node* detached = w.world.CreateDetachedScene("Later")->CreateNode("Holder");
    Node* quiet = Instantiate(w.world, *w.Store().Load<NodeTemplate>("Templates/Pin"), detached);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(Journal().empty()) << "an instance under a node that is not live runs no hooks";

    Node* root = Instantiate(w.world, "Templates/Pin", nullptr);
    ASSERT_NE(root, nullptr);
    // "Later" was created after "Live" but is detached, so it does not count as the newest loaded
    // scene.
    EXPECT_EQ(root->GetScene(), w.world.FindScene("Live")) << "no parent: a root of the newest loaded scene";
}

// A field that names its template refers to the loaded object and does not expand it, so this is
// no cycle, unlike a template that lists itself among its child nodes.
TEST(Templates, AFieldMayNameItsOwnTemplate) {
    SceneWorld w;
    std::string error;
    Node* spawner = Instantiate(w.world, "Templates/Spawner", nullptr, &error);
    ASSERT_NE(spawner, nullptr) << error;
    const NodeTemplate* own = spawner->GetComponent<Mover>()->spawn.Get();
    // The same object comes back from the store, so the field was bound to the stored template and
    // not to a second copy.
    EXPECT_EQ(own, w.Store().Load<NodeTemplate>("Templates/Spawner"));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(Instantiate(w.world, *own, spawner), nullptr);
}

// Lookups that miss give a value and not a failure: -1 for an unknown name and an empty name for
// an index past the end.
TEST(Layers, NamesAndIndices) {
    SceneWorld w;
    LayerTable* layers = w.Store().Load<LayerTable>(LayerTable::PATH);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->NameToIndex("Pins"), 2);
    EXPECT_EQ(layers->NameToIndex("Nope"), -1);
    EXPECT_EQ(layers->IndexToName(1), "UI");
    EXPECT_EQ(layers->IndexToName(7), "");

    AssetStore bare(FixtureRoot() / "Scenes");  // a data root without a Layers.json
    LayerTable* defaults = bare.Load<LayerTable>(LayerTable::PATH);
    // The missing file still gives a table, holding the single layer "Default" at index 0.
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->Count(), 1u);
    EXPECT_EQ(defaults->NameToIndex("Default"), 0);
}
