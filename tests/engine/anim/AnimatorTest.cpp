#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Takes the tables' events and writes each down as "Operation(argument)@frame" in a list that outlives
// the node, so a test can read it after an event destroyed the node.
class EventLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::function<void(const std::string&)> onEvent;  // what a test wants an event to do besides

    void OnStartPlayingAnimShow() { Note("Start"); }
    void OnEndPlayingAnimShow(const std::string& how) { Note("End(" + how + ")"); }
    void Blink() { Note("Blink"); }
    void Step(int foot) { Note("Step(" + std::to_string(foot) + ")"); }
    void OnDeathEnd() { Note("DeathEnd"); }

    static void Describe(TypeBuilder& t) {
        t.Operation<&EventLog::OnStartPlayingAnimShow>("OnStartPlayingAnimShow")
            .Operation<&EventLog::OnEndPlayingAnimShow>("OnEndPlayingAnimShow")
            .Operation<&EventLog::Blink>("Blink")
            .Operation<&EventLog::Step>("Step")
            .Operation<&EventLog::OnDeathEnd>("OnDeathEnd");
    }

private:
    void Note(const std::string& what) {
        lines->push_back(what + "@" + std::to_string(Time().frameCount));
        if (onEvent) onEvent(what);
    }
};

constexpr float FRAME = 0.1f;

// A world with the test tables, one animated node and the log of its events.
struct Stage {
    std::vector<std::string> events;  // written by the node's EventLog
    World world;
    AssetStore* store = world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR));
    Node* node = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;

    explicit Stage(const std::string& table) {
        node = world.CreateScene("Level")->CreateNode("Hero");
        log = node->AddComponent<EventLog>();
        log->lines = &events;
        animator = node->AddComponent<Animator>();
        std::string error;
        animator->table = store->Load<AnimationTable>(table, &error);
        EXPECT_TRUE(animator->table) << error;
    }
    void Ticks(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) world.Tick(dt);
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(EventLog, "Test.EventLog")

TEST(AnimationTable, LoadsStatesEventsAndTransitions) {
    Stage stage("anim/View");
    const AnimationTable& t = *stage.animator->table;
    EXPECT_EQ(t.states[t.defaultState].name, "Hidden");
    const AnimState& show = t.states[t.FindState("Show")];
    ASSERT_EQ(show.events.size(), 2u);
    EXPECT_EQ(show.events[0].operation, "OnStartPlayingAnimShow") << "events are kept in time order";
    EXPECT_EQ(std::get<std::string>(show.events[1].argument), "shown");
    EXPECT_EQ(t.transitions[0].from, AnimTransition::ANY_STATE);
    EXPECT_TRUE(t.transitions[1].atEnd);
    EXPECT_EQ(t.parameters[t.FindParameter("Show")].kind, AnimParameterKind::TRIGGER);
}

TEST(AnimationTable, BadDataNamesFileAndField) {
    const std::string state = R"({"name": "A", "length": 1})";
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {R"({"states": [)" + state + R"(, {"name": "B", "length": 1, "events": [{"time": "x", "operation": "F"}]}]})",
         "states[1].events[0].time: expected number"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "states[0].lenght: unknown field"},
        {R"({"states": [{"name": "A"}]})", "states[0].length: missing"},
        {R"({"states": []})", "states: a table needs at least one state"},
        {R"({"states": [{"name": "A", "length": 0, "loop": true}]})", "states[0].length: a looping state needs"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "operation": "F"}]}]})",
         "states[0].events[0].time: expected a time within"},
        {R"({"states": [)" + state + "," + state + "]}", "states[1].name: another state is named \"A\""},
        {R"({"defaultState": "B", "states": [)" + state + "]}", "defaultState: no state \"B\""},
        {R"({"states": [)" + state + R"(], "transitions": [{"from": "*", "to": "B", "atEnd": true}]})",
         "transitions[0].to: no state \"B\""},
        {R"({"parameters": {"On": "bool"}, "states": [)" + state +
             R"(], "transitions": [{"from": "A", "to": "A", "trigger": "On"}]})",
         "transitions[0].trigger: no trigger parameter \"On\""},
        {R"({"parameters": {"Go": "trigger"}, "states": [)" + state +
             R"(], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go", "equals": true}]}]})",
         "transitions[0].conditions[0].parameter: \"Go\" is a trigger"},
        {R"({"parameters": {"On": "bool"}, "states": [)" + state +
             R"(], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "On", "greater": 1}]}]})",
         "transitions[0].conditions[0].greater: a bool is compared with equals or notEquals"},
        {R"({"states": [)" + state + R"(], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: a transition needs a trigger, conditions or atEnd"},
        {R"({"parameters": {"N": "number"}, "states": [)" + state + "]}", "parameters.N: unknown kind \"number\""},
        {R"({"states": [)", "bad JSON"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        std::ofstream(folder.Path() / "Bad.json") << c.json;
        AssetStore store(folder.Path());  // a fresh store: the path is not cached from the last case
        std::string error;
        EXPECT_EQ(store.Load<AnimationTable>("Bad", &error), nullptr) << c.json;
        EXPECT_THAT(error, StartsWith("Bad.json: " + c.error)) << c.json;
    }
    AssetStore store(folder.Path());
    std::string error;
    EXPECT_EQ(store.Load<AnimationTable>("Missing", &error), nullptr);
    EXPECT_EQ(error, "Missing.json: file not found");

    // Every fault is named, one a line; a faulty state still answers to its name.
    std::ofstream(folder.Path() / "Bad.json")
        << R"({"parameters": {"N": "number"}, "states": [{"name": "A", "length": -1}, {"name": "B", "lenght": 1}],)"
           R"( "transitions": [{"from": "A", "to": "B", "atEnd": true}, {"from": "A", "to": "C", "atEnd": true}]})";
    AssetStore fresh(folder.Path());
    EXPECT_EQ(fresh.Load<AnimationTable>("Bad", &error), nullptr);
    EXPECT_EQ(error, "Bad.json: parameters.N: unknown kind \"number\" (trigger, bool, float, int)\n"
                     "Bad.json: states[0].length: expected a length of 0 or more\n"
                     "Bad.json: states[1].lenght: unknown field\n"
                     "Bad.json: states[1].length: missing\n"
                     "Bad.json: transitions[1].to: no state \"C\"");
}

TEST(Animator, TriggerAndAtEndTransitionsFireEventsOnExactFrames) {
    // 0.02 s is a little less as a float: 25 of them fall short of 0.5 s by a hair, yet it must count.
    constexpr float STEP = 0.02f;
    Stage stage("anim/View");
    Animator& a = *stage.animator;
    EXPECT_EQ(a.CurrentStateName(), "") << "no state before the first update";
    stage.Ticks(1, STEP);
    EXPECT_TRUE(a.IsInState("Hidden"));

    a.SetTrigger("Show");
    stage.Ticks(1, STEP);  // frame 2: the trigger is taken and Show's time-0 event fires at once
    EXPECT_TRUE(a.IsInState("Show"));
    EXPECT_THAT(stage.events, ElementsAre("Start@2"));
    stage.Ticks(14, STEP);
    EXPECT_NEAR(a.NormalizedTime(), 0.6f, 1e-5f);
    stage.Ticks(9, STEP);
    EXPECT_TRUE(a.IsInState("Show")) << "0.48 s into a 0.5 s state";
    stage.Ticks(1, STEP);  // frame 26: Show reaches 0.5 s, its end event fires and the atEnd transition follows
    EXPECT_TRUE(a.IsInState("Shown"));
    EXPECT_THAT(stage.events, ElementsAre("Start@2", "End(shown)@26"));

    stage.Ticks(65, STEP);  // Shown loops every second with an event at 0.3 s
    EXPECT_THAT(stage.events, ElementsAre("Start@2", "End(shown)@26", "Blink@41", "Blink@91"));
    EXPECT_NEAR(a.StateTime(), 1.3f, 1e-5f) << "state time counts the loops";

    // The consumed trigger is gone: nothing restarts Show until it is set again.
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Shown"));
    a.SetTrigger("Hide");
    a.ResetTrigger("Hide");
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Shown"));
}

TEST(Animator, LongFrameCrossesEveryEventInOrderAndChainsStates) {
    Stage stage("anim/View");
    Animator& a = *stage.animator;
    stage.Ticks(1);
    a.speed = 4;
    a.SetTrigger("Show");
    stage.world.Tick(0.25f);  // one animator second: all of Show and 0.5 s into Shown
    EXPECT_THAT(stage.events, ElementsAre("Start@2", "End(shown)@2", "Blink@2"));
    EXPECT_TRUE(a.IsInState("Shown"));
    EXPECT_NEAR(a.StateTime(), 0.5f, 1e-5f);

    // Hide runs at half speed: 0.25 s of state takes 0.5 s, then the instant Hidden state holds.
    a.speed = 1;
    a.SetTrigger("Hide");
    stage.Ticks(4);
    EXPECT_TRUE(a.IsInState("Hide"));
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Hidden"));
    stage.Ticks(3);
    EXPECT_TRUE(a.IsInState("Hidden"));
    EXPECT_EQ(a.NormalizedTime(), 1.0f);
}

TEST(Animator, ConditionsOnBoolFloatAndIntAndLoopingEvents) {
    Stage stage("anim/Walker");
    Animator& a = *stage.animator;
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Idle")) << "the first state is the default";
    CapturedLog log;  // Run's "Pant" has no taker here; that is the next test's subject
    EXPECT_EQ(a.GetFloat("Speed"), 1.0f) << "the table's starting value";

    // Data sets the flag through the operation, as a button would.
    const OperationInfo* setBool = TypeRegistry::Get().Find("Animator")->FindOperation("SetBool");
    ASSERT_NE(setBool, nullptr);
    EXPECT_TRUE(setBool->invoke(&a, std::string("IsWalking=true")));
    EXPECT_FALSE(setBool->invoke(&a, std::string("IsWalking")));
    EXPECT_TRUE(a.GetBool("IsWalking"));
    stage.Ticks(9);  // frames 2..10: Walk for 0.9 s, a loop of 0.4 s with steps at 0.1 and 0.3
    EXPECT_TRUE(a.IsInState("Walk"));
    EXPECT_THAT(stage.events, ElementsAre("Step(1)@2", "Step(2)@4", "Step(1)@6", "Step(2)@8", "Step(1)@10"));

    a.SetFloat("Speed", 3);
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Walk")) << "Mode is still 0";
    a.SetInteger("Mode", 1);
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Run"));

    // Walk -> Idle needs Walk: in Run the flag changes nothing.
    a.SetBool("IsWalking", false);
    stage.Ticks(1);
    EXPECT_TRUE(a.IsInState("Run"));

    log.lines.clear();
    a.SetBool("Nope", true);
    a.SetFloat("IsWalking", 1);
    EXPECT_FALSE(a.GetBool("Nope"));
    EXPECT_TRUE(log.Contains("no bool parameter \"Nope\"")) << "a wrong name is ignored with a warning";
    EXPECT_EQ(log.lines.size(), 1u) << "once per animator";
}

TEST(Animator, MissingOperationIsSkippedAndReportedOnce) {
    Stage stage("anim/Walker");
    CapturedLog log;
    stage.Ticks(1);
    stage.animator->Play("Run");  // Run pants at time 0 of each 0.2 s loop; nobody here can
    stage.Ticks(5);
    EXPECT_TRUE(stage.animator->IsInState("Run"));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("anim/Walker: no component of node \"Hero\" has operation \"Pant\""));

    stage.animator->Play("Fly");
    EXPECT_TRUE(stage.animator->IsInState("Run")) << "an unknown state is ignored";
    EXPECT_TRUE(log.Contains("no state \"Fly\""));
}

TEST(Animator, EventThatDestroysOrDeactivatesItsNodeIsSafe) {
    {
        Stage stage("anim/Walker");
        stage.log->onEvent = [&](const std::string& what) {
            if (what == "DeathEnd") engine::Destroy(stage.node);
        };
        const Ref<Node> hero(stage.node);
        stage.Ticks(1);
        stage.animator->SetTrigger("Die");
        stage.world.Tick(0.3f);
        EXPECT_THAT(stage.events, ElementsAre("DeathEnd@2"));
        EXPECT_FALSE(hero) << "destroyed at the end of the frame its death ended";
        stage.Ticks(2);
    }
    {
        // Show's start hides the view: its end event in the same long frame must not fire.
        Stage stage("anim/View");
        stage.log->onEvent = [&](const std::string& what) {
            if (what == "Start") stage.node->SetActive(false);
        };
        stage.Ticks(1);
        stage.animator->SetTrigger("Show");
        stage.animator->speed = 2;
        stage.world.Tick(0.3f);  // 0.6 s of animation: past Show's end
        stage.Ticks(1);
        EXPECT_THAT(stage.events, ElementsAre("Start@2"));

        stage.log->onEvent = nullptr;
        stage.node->SetActive(true);
        stage.Ticks(1);
        EXPECT_TRUE(stage.animator->IsInState("Hidden")) << "enabled again, it starts over in the default state";
    }
}

TEST(Animator, UnscaledTimeRunsWhileTheGameIsPaused) {
    Stage stage("anim/View");
    Node* other = stage.world.CreateScene("Hud")->CreateNode("Hud");
    std::vector<std::string> hudEvents;
    other->AddComponent<EventLog>()->lines = &hudEvents;
    auto* hud = other->AddComponent<Animator>();
    hud->table = stage.animator->table;
    hud->unscaledTime = true;

    stage.Ticks(1);
    stage.world.SetTimeScale(0);
    stage.animator->SetTrigger("Show");
    hud->SetTrigger("Show");
    stage.Ticks(5);
    EXPECT_TRUE(hud->IsInState("Shown"));
    EXPECT_THAT(hudEvents, ElementsAre("Start@2", "End(shown)@6"));
    EXPECT_TRUE(stage.animator->IsInState("Show")) << "entered, but its time stands still";
    EXPECT_EQ(stage.animator->StateTime(), 0.0f);
}
