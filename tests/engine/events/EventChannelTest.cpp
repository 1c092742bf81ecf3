/*
 * Tests event channels: assets that hand a raised value to whoever is on their list. Listener
 * components put themselves on a channel's list while enabled in a scene, code may subscribe
 * directly, and dispatchers raise a channel through an operation found by name. The fixture's
 * Listen builds a listener that records its name and the value it got, so most tests raise a
 * channel and compare the names heard, in order. That order differs by kind: the string channel
 * calls its list from first to last, while the basic, int and float channels seen here go from
 * last to first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Events.h"

using namespace Events;
using Names = std::vector<std::string>;

namespace {

// A component whose operation a response list calls with the channel's value.
class Counter : public engine::Component {
public:
    int total = 0;
    void Add(int amount) { total += amount; }
    // Registers Add under a name, so that a response can find it as an operation instead of
    // calling it from code.
    static void Describe(engine::TypeBuilder& t) { t.Operation<&Counter::Add>("Add"); }
};

class EventChannelTest : public testing::Test {
protected:
    EventChannelTest()
        : store(world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR))), scene(world.CreateScene("S")) {}

    // A listener on its own node; it registers as its node joins the scene, as one loaded from data
    // does. Its response records the name and the argument.
    template <class L, class Channel>
    L* Listen(Channel* channel, const std::string& name) {
        // The node is built outside the scene and joins it last. Event and Response must be set
        // before that, because the listener registers with its channel on joining.
        auto node = std::make_unique<engine::Node>(name);
        L* listener = node->AddComponent<L>();
        listener->Event = channel;
        // The name is captured by value because the response outlives this call. This recorder is
        // the first callback added, so a callback a test adds later finds the name already in
        // `heard`.
        listener->Response.AddListener([this, name](const engine::CallArg& arg) {
            heard.push_back(name);
            args.push_back(arg);
        });
        scene->AddRoot(std::move(node));
        // The scene owns the node by now; the pointer lasts until the node is destroyed.
        return listener;
    }

    // Must stay the first member: the constructor makes the store and the scene from it, and
    // members are initialized in the order they are declared.
    engine::World world;
    engine::AssetStore* store;
    engine::Scene* scene;
    // Names and values go in side by side, one of each per response, but a test may clear one
    // without the other.
    Names heard;
    std::vector<engine::CallArg> args;
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Counter, "EventTest.Counter")

TEST_F(EventChannelTest, AChannelIsOneAssetPerPath) {
    BasicEvent* money = store->Load<BasicEvent>("Events/MoneyChanged");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(store->Load<BasicEvent>("Events/MoneyChanged"), money);
    EXPECT_NE(store->Load<BasicEvent>("Events/OutOfMoney"), money);
    std::string error;
    // A path already loaded as one type is not handed out as another: the result is null, with an
    // error.
    EXPECT_EQ(store->Load<IntEvent>("Events/MoneyChanged", &error), nullptr);
    EXPECT_FALSE(error.empty());

    // Data names the channel by path in a listener's Event field.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("BasicEventListener");
    ASSERT_NE(type, nullptr);
    const engine::ValueType* field = type->FindField("Event")->type;
    EXPECT_EQ(field->refTarget, engine::RefTarget::ASSET);
    // The loader behind the data field gives the same pointer as Load, so a listener from data and
    // a raise from code meet on one channel.
    EXPECT_EQ(field->loadAsset(*store, "Events/MoneyChanged", error), money);
}

TEST(EventNames, EveryMemberOfTheFamilyIsRegistered) {
    const char* kinds[] = {"Basic", "Bool", "Int", "Float", "Rect", "String", "StringArray", "Texture", "Vector",
                           "AudioClip"};
    // Copies each name into a std::string so that the suffixes can be added with +.
    for (const std::string kind : kinds) {
        auto& registry = engine::TypeRegistry::Get();
        EXPECT_NE(registry.Find(kind + "Event"), nullptr) << kind;
        const engine::TypeInfo* listener = registry.Find(kind + "EventListener");
        ASSERT_NE(listener, nullptr) << kind;
        EXPECT_NE(listener->FindField("Event"), nullptr) << kind;
        EXPECT_NE(listener->FindField("Response"), nullptr) << kind;
    }
    // Dispatchers exist for fewer kinds than listeners do; the check after the loop holds that
    // there is none for Int.
    for (const std::string kind : {"Basic", "Bool", "Float", "Vector", "AudioClip"}) {
        const engine::TypeInfo* dispatcher = engine::TypeRegistry::Get().Find(kind + "EventDispatcher");
        ASSERT_NE(dispatcher, nullptr) << kind;
        EXPECT_NE(dispatcher->FindField("RaiseEvent"), nullptr) << kind;
        EXPECT_NE(dispatcher->FindOperation("OnTriggerEvent"), nullptr) << kind;
    }
    EXPECT_EQ(engine::TypeRegistry::Get().Find("IntEventDispatcher"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Get().Find("EventListener"), nullptr);
}

// Both listeners on each channel register as A, then B. Basic and Int therefore answer B, A, and
// String answers A, B. Game data can depend on either order, so a change to one shared walk would
// break this test.
TEST_F(EventChannelTest, OnlyStringEventNotifiesInRegistrationOrder) {
    auto* basic = store->Load<BasicEvent>("b");
    auto* integer = store->Load<IntEvent>("i");
    auto* text = store->Load<StringEvent>("s");
    Listen<BasicEventListener>(basic, "A");
    Listen<BasicEventListener>(basic, "B");
    Listen<IntEventListener>(integer, "A");
    Listen<IntEventListener>(integer, "B");
    Listen<StringEventListener>(text, "A");
    Listen<StringEventListener>(text, "B");
    basic->Raise();
    integer->Raise(1);
    text->Raise("x");
    EXPECT_EQ(heard, (Names{"B", "A", "B", "A", "A", "B"}));
}

TEST_F(EventChannelTest, EveryChannelHandsItsValueToTheResponse) {
    // The texture and audio clip channels carry a reference to any asset, so a basic event serves
    // as the value for both.
    auto* clip = store->Load<BasicEvent>("a sound clip stands in for any asset");
    const engine::Ref<engine::Asset> asset(clip);
    const std::vector<std::string> words{"a", "b"};
    int n = 0;
    // A lambda cannot be called simply with a type as its argument, so type_identity carries the
    // listener type in an empty value. A failed ASSERT inside leaves the lambda alone, and the
    // checks after it still run.
    auto check = [&](auto* channel, auto listenerTag, auto value, const engine::CallArg& expected) {
        using L = typename decltype(listenerTag)::type;
        Listen<L>(channel, "L" + std::to_string(n));
        // Clears what earlier channels left, so a size of 1 means that this raise was heard once.
        args.clear();
        channel->Raise(value);
        ASSERT_EQ(args.size(), 1u) << n;
        EXPECT_EQ(args[0], expected) << n;
        ++n;
    };
    check(store->Load<BoolEvent>("bool"), std::type_identity<BoolEventListener>{}, true, true);
    check(store->Load<IntEvent>("int"), std::type_identity<IntEventListener>{}, 5, 5);
    check(store->Load<FloatEvent>("float"), std::type_identity<FloatEventListener>{}, 1.5f, 1.5f);
    check(store->Load<RectEvent>("rect"), std::type_identity<RectEventListener>{}, engine::Rect{1, 2, 3, 4},
          engine::Rect{1, 2, 3, 4});
    check(store->Load<StringEvent>("string"), std::type_identity<StringEventListener>{}, std::string("hi"),
          std::string("hi"));
    check(store->Load<StringArrayEvent>("strings"), std::type_identity<StringArrayEventListener>{}, words, words);
    // The value goes in as a reference to an asset and comes out as a reference to an object, the
    // one form in which a response argument holds references.
    check(store->Load<TextureEvent>("texture"), std::type_identity<TextureEventListener>{}, asset,
          engine::Ref<engine::Object>(clip));
    check(store->Load<VectorEvent>("vector"), std::type_identity<VectorEventListener>{}, glm::vec3(1, 2, 3),
          glm::vec3(1, 2, 3));
    check(store->Load<AudioClipEvent>("clip"), std::type_identity<AudioClipEventListener>{}, asset,
          engine::Ref<engine::Object>(clip));

    // A basic event has no value to compare, so it is checked apart: its response still gets an
    // argument, the empty alternative.
    args.clear();
    auto* basic = store->Load<BasicEvent>("basic");
    Listen<BasicEventListener>(basic, "basic");
    basic->Raise();
    ASSERT_EQ(args.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(args[0]));
}

TEST_F(EventChannelTest, ResponseCallsOperationsWithTheValueOrItsFixedArgument) {
    auto* coins = store->Load<IntEvent>("Events/CoinPicked");
    auto node = std::make_unique<engine::Node>("listener");
    auto* listener = node->AddComponent<IntEventListener>();
    auto* counter = node->AddComponent<Counter>();
    const engine::OperationInfo* add = engine::TypeRegistry::Get().Find("EventTest.Counter")->FindOperation("Add");
    listener->Event = coins;
    // The flag picks the argument. With false the call passes on the raised value, 5; with true it
    // ignores that and uses its own 100. The total of 105 needs both calls, each made once.
    listener->Response.calls.push_back({counter, add, false, {}});
    listener->Response.calls.push_back({counter, add, true, 100});
    // The calls point at a counter on the same node, so listener and target join the scene
    // together.
    scene->AddRoot(std::move(node));
    coins->Raise(5);
    EXPECT_EQ(counter->total, 105);
}

TEST_F(EventChannelTest, ListenersAreOnTheListWhileEnabled) {
    auto* channel = store->Load<BasicEvent>("c");
    channel->Raise();  // nobody listens: nothing happens

    auto* a = Listen<BasicEventListener>(channel, "A");
    Listen<BasicEventListener>(channel, "B");
    // The listener is already on the list from joining the scene.
    channel->RegisterListener(a);
    EXPECT_EQ(channel->ListenerCount(), 2u) << "registering twice keeps one entry";

    // Disabling takes the listener off the list and enabling appends it, so A loses its first
    // place: the list goes from A, B to B, A, and is walked from the end.
    a->SetEnabled(false);
    channel->Raise();
    EXPECT_EQ(heard, (Names{"B"}));
    heard.clear();
    a->SetEnabled(true);
    channel->Raise();
    EXPECT_EQ(heard, (Names{"A", "B"})) << "re-enabled: last on the list, so first to hear";

    heard.clear();
    engine::Destroy(a->GetNode());
    // The frame gives the world time to carry out the destruction before the channel is raised
    // again.
    world.Tick(0.02f);
    channel->Raise();
    EXPECT_EQ(heard, (Names{"B"}));
}

// Responses that change the list while it is walked: every entry present at the start hears at
// most once; one taken out before its turn does not hear; one added waits for the next raise.
TEST_F(EventChannelTest, ResponsesMayChangeTheListDuringARaise) {
    // One channel for each direction of walk, since removing an entry shifts the rest differently
    // in each.
    auto* reverse = store->Load<BasicEvent>("reverse");
    auto* forward = store->Load<StringEvent>("forward");
    BasicEventListener* r[3];
    StringEventListener* f[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = Listen<BasicEventListener>(reverse, "r" + std::to_string(i));
        f[i] = Listen<StringEventListener>(forward, "f" + std::to_string(i));
    }
    // r2 hears first: it switches itself off and r0 too; r1 re-enables itself (back to the end).
    r[2]->Response.AddListener([&](const engine::CallArg&) {
        r[2]->SetEnabled(false);
        r[0]->SetEnabled(false);
    });
    r[1]->Response.AddListener([&](const engine::CallArg&) {
        // Off and on again moves r1 to the end of the list, a place the walk has already passed.
        // It must not be heard a second time in this raise.
        r[1]->SetEnabled(false);
        r[1]->SetEnabled(true);
    });
    // f0 hears first: it switches itself off, which must not skip f1; f1 switches f2 off.
    f[0]->Response.AddListener([&](const engine::CallArg&) { f[0]->SetEnabled(false); });
    f[1]->Response.AddListener([&](const engine::CallArg&) { f[2]->SetEnabled(false); });

    // From r0, r1, r2 the walk hears r2, which removes itself and r0, then r1. The forward walk
    // hears f0, which removes itself, then f1, which removes f2 before its turn.
    reverse->Raise();
    forward->Raise("msg");
    EXPECT_EQ(heard, (Names{"r2", "r1", "f0", "f1"}));
    heard.clear();
    // r1 alone is left on the list, so the changes made during the first raise have lasted.
    reverse->Raise();
    EXPECT_EQ(heard, (Names{"r1"}));
}

TEST_F(EventChannelTest, ListenerAddedDuringARaiseHearsFromTheNextOne) {
    auto* channel = store->Load<IntEvent>("c");
    auto* a = Listen<IntEventListener>(channel, "A");
    a->Response.AddListener([&](const engine::CallArg&) {
        // A's own name has just been recorded, so the size is 1 during the first raise only. In
        // the second it is 3 by A's turn, and no further listener is added.
        if (heard.size() == 1) Listen<IntEventListener>(channel, "late");
    });
    channel->Raise(1);
    EXPECT_EQ(heard, (Names{"A"}));
    // The late listener stands last on the list and so hears before A.
    channel->Raise(2);
    EXPECT_EQ(heard, (Names{"A", "late", "A"}));
}

TEST_F(EventChannelTest, CodeSubscribersShareTheListWithListeners) {
    auto* channel = store->Load<FloatEvent>("c");
    Listen<FloatEventListener>(channel, "listener");
    std::vector<float> got;
    // The callback joins the list after the listener and is heard before it, as a second listener
    // would be. The token is what Unsubscribe needs to take it off again; 0 is kept for no
    // subscription.
    const uint32_t token = channel->Subscribe([&](const float& v) {
        got.push_back(v);
        heard.push_back("code");
    });
    EXPECT_NE(token, 0u);
    EXPECT_EQ(channel->Subscribe({}), 0u) << "an empty callback is not subscribed";
    channel->Raise(2.5f);
    EXPECT_EQ(heard, (Names{"code", "listener"}));
    EXPECT_EQ(got, std::vector<float>{2.5f});
    channel->Unsubscribe(token);
    channel->Raise(3);
    EXPECT_EQ(got.size(), 1u);

    auto* basic = store->Load<BasicEvent>("basic");
    int calls = 0;
    // A basic event's callback takes no argument. The token is dropped, so the callback stays
    // subscribed, and `calls` must be alive whenever the channel is raised.
    basic->Subscribe([&] { ++calls; });
    basic->Raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventChannelTest, DispatchersRaiseTheirChannelFromData) {
    auto* channel = store->Load<FloatEvent>("Events/Volume");
    Listen<FloatEventListener>(channel, "A");
    auto* node = scene->CreateNode("button");
    auto* dispatcher = node->AddComponent<FloatEventDispatcher>();
    // Looks up the type from the object and the operation by name, the way data reaches it,
    // instead of calling the method directly.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOf(*dispatcher);
    ASSERT_NE(type, nullptr);
    const engine::OperationInfo* trigger = type->FindOperation("OnTriggerEvent");
    // The result tells that the operation accepted its argument and ran, not that anyone heard it.
    EXPECT_TRUE(trigger->invoke(dispatcher, 0.5f)) << "no channel: nothing happens";
    EXPECT_TRUE(heard.empty());

    dispatcher->RaiseEvent = channel;
    EXPECT_TRUE(trigger->invoke(dispatcher, 0.5f));
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(args[0], engine::CallArg(0.5f));

    auto* basic = store->Load<BasicEvent>("Events/Tap");
    Listen<BasicEventListener>(basic, "tap");
    auto* tap = node->AddComponent<BasicEventDispatcher>();
    tap->RaiseEvent = basic;
    // The empty argument fits an operation that takes no value.
    engine::TypeRegistry::Get().TypeOf(*tap)->FindOperation("OnTriggerEvent")->invoke(tap, {});
    EXPECT_EQ(heard, (Names{"A", "tap"}));
}

TEST_F(EventChannelTest, AssetValuedDispatcherTakesAnAssetAlreadyLoaded) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("AudioClipEventDispatcher");
    const engine::ValueType* arg = type->FindOperation("OnTriggerEvent")->argType;
    ASSERT_NE(arg, nullptr);
    ASSERT_EQ(arg->refTarget, engine::RefTarget::ASSET);
    // The argument may refer to any asset, so a basic event is found here although the path looks
    // like a sound. What counts is that the store already holds something under that path.
    auto* loaded = store->Load<BasicEvent>("Sounds/coin");
    std::string error;
    EXPECT_EQ(arg->loadAsset(*store, "Sounds/coin", error), loaded);
    // Nothing was loaded under this path, so the loader returns null and names the path in the
    // error instead of making an asset.
    EXPECT_EQ(arg->loadAsset(*store, "Sounds/missing", error), nullptr);
    EXPECT_NE(error.find("Sounds/missing"), std::string::npos);
}
