/*
 * Describes small component types to the registry and then uses them only through that
 * description: finding fields, writing one through its address, and invoking operations by name.
 * The last test binds such operations to live objects in a PersistentCalls list and invokes it
 * before and after the targets are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"

using namespace engine;

namespace {

enum class Mood { CALM = 0, ANGRY = 3 };

struct Waypoint {
    glm::vec3 position{0};
    float wait = 0;
    // Waypoint is not registered under a name; its own Describe is what lets a list of it appear
    // as a list of structs.
    static void Describe(TypeBuilder& t) { t.Field<&Waypoint::position>("position").Field<&Waypoint::wait>("wait"); }
};

class Walker : public Component {
public:
    float speed = 1;
    Mood mood = Mood::CALM;
    std::vector<Waypoint> path;
    Ref<Node> target;
    int hits = 0;
    std::string lastSaid;
    void Hit() { ++hits; }
    void Say(const std::string& text) { lastSaid = text; }
    static void Describe(TypeBuilder& t) {
        t.Field<&Walker::speed>("speed")
            .Field<&Walker::mood>("mood")
            .Field<&Walker::path>("path")
            .Field<&Walker::target>("target")
            .Operation<&Walker::Hit>("Hit")
            .Operation<&Walker::Say>("Say");
    }
};

class Runner : public Walker {
public:
    bool sprinting = false;
    void Hit() { hits += 10; }
    static void Describe(TypeBuilder& t) {
        // The base description goes first, so that the Hit added below replaces Walker's entry of
        // the same name.
        Walker::Describe(t);
        t.Field<&Runner::sprinting>("sprinting").Operation<&Runner::Hit>("Hit");
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Walker, "Test.Walker")
ENGINE_REGISTER_COMPONENT(Runner, "Test.Runner")

TEST(TypeRegistry, DescribesFieldsAndOperationsWithInheritance) {
    const TypeInfo* runner = TypeRegistry::Get().Find("Test.Runner");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->create, nullptr);
    // Four fields come from Walker, plus sprinting; hits and lastSaid are not described and so do
    // not count.
    EXPECT_EQ(runner->fields.size(), 5u);
    EXPECT_EQ(runner->FindField("path")->type->kind, ValueKind::LIST);
    EXPECT_EQ(runner->FindField("path")->type->element->kind, ValueKind::STRUCT);
    EXPECT_EQ(runner->FindField("target")->type->refTarget, RefTarget::NODE);
    EXPECT_EQ(runner->FindField("mood")->type->kind, ValueKind::ENUM);
    EXPECT_EQ(TypeRegistry::Get().Find("Nope"), nullptr);

    std::unique_ptr<Component> made = runner->create();
    auto* r = dynamic_cast<Runner*>(made.get());
    ASSERT_NE(r, nullptr);
    // The address function takes an untyped pointer, so the conversion to Object must happen
    // first: a void pointer no longer knows which base it came from.
    void* owner = static_cast<Object*>(made.get());
    *static_cast<float*>(runner->FindField("speed")->address(owner)) = 4;
    EXPECT_EQ(r->speed, 4);

    runner->FindOperation("Hit")->invoke(r, {});
    // Walker's Hit would give 1 and running both would give 11.
    EXPECT_EQ(r->hits, 10) << "the derived operation replaces the base one";
    EXPECT_TRUE(runner->FindOperation("Say")->invoke(r, std::string("hi")));
    EXPECT_EQ(r->lastSaid, "hi");
    EXPECT_FALSE(runner->FindOperation("Say")->invoke(r, 3)) << "a wrong argument calls nothing";
}

TEST(PersistentCalls, SkipDeadTargetsAndPreferTheFixedArgument) {
    World world;
    Node* n = world.CreateScene("S")->CreateNode("N");
    auto* w = n->AddComponent<Walker>();
    const TypeInfo* type = TypeRegistry::Get().TypeOf(*w);
    PersistentCalls calls;
    // With the flag set, the stored "fixed" is passed; the second entry leaves it unset and
    // receives whatever Invoke is given, here false, which deactivates the node.
    calls.calls.push_back({Ref<Object>(w), type->FindOperation("Say"), true, std::string("fixed")});
    calls.calls.push_back({Ref<Object>(n), TypeRegistry::Get().Find("Node")->FindOperation("SetActive"), false, {}});
    calls.Invoke(false);
    EXPECT_EQ(w->lastSaid, "fixed");
    EXPECT_FALSE(n->ActiveSelf());
    world.Destroy(n);
    // The deferred destruction happens in this tick and takes the Walker along with its node, so
    // both refs read null.
    world.Tick(0.02f);
    calls.Invoke(true);  // both targets are gone: nothing happens
}
