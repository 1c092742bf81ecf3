/*
 * Drives a small game and its probe items through whole frames and checks what the game does with
 * them. Items enter the game's list when it begins or when they are added, are ticked only while
 * it runs, and leave the list during the item tick after being marked, or at once when removed.
 * The probes write their ticks and endings to logs owned by the fixture, so the tests can compare
 * order as well as counts. A second group sends pointer events straight to a game that stands in
 * no scene and checks which of them reach its touch hooks.
 */
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "framework/game/GameHost.h"
#include "framework/game/TestMiniGame.h"

using RunState = BaseGame::BaseGame::RunState;
using TestMiniGame::Probe;

// The names given here are the ones the type registry is asked for in the last test, which finds
// the game's fields and operations by text.
ENGINE_REGISTER_COMPONENT(TestMiniGame::Game, "TestMiniGame.Game")
ENGINE_REGISTER_COMPONENT(TestMiniGame::Probe, "TestMiniGame.Probe")

namespace {

constexpr float FRAME = 0.02f;  // one physics step per frame at the default step

class GameTest : public testing::Test {
protected:
    // The scene is made from `world`, which works because `world` is declared first and members
    // are initialised in order of declaration.
    GameTest() : scene(world.CreateScene("Level")) { game = scene->CreateNode("Game")->AddComponent<TestMiniGame::Game>(); }

    // All probes share the fixture's two logs, so the entries show the order in which different
    // items were ticked or ended. Nothing is registered here: that is left to Begin() or
    // AddObject().
    Probe* AddItem(const std::string& name) {
        Probe* p = scene->CreateNode(name)->AddComponent<Probe>();
        p->name = name;
        p->tickLog = &tickLog;
        p->endLog = &endLog;
        return p;
    }
    // The host's order: the game's first frame has run, then it is begun.
    void Begin() {
        world.Tick(FRAME);
        game->BeginGame(false);
    }
    size_t Registered() const { return game->gameItems.size(); }
    bool Holds(Probe* p) const {
        for (const auto& r : game->gameItems)
            if (r.Get() == p) return true;
        return false;
    }

    engine::World world;
    engine::Scene* scene;
    TestMiniGame::Game* game;
    std::vector<std::string> tickLog;
    std::vector<std::string> endLog;
};

using Names = std::vector<std::string>;

// Naming the pointer type picks that kind of argument outright, with no conversion to another.
// Only the address of the event is stored, so the event must outlive the call.
engine::CallArg PointerArg(const engine::PointerEventData& e) {
    return engine::CallArg(std::in_place_type<const engine::PointerEventData*>, &e);
}

}  // namespace

TEST(RunState, ValuesAndTheEndTest) {
    struct Case {
        RunState state;
        int value;
        bool ended;
    };
    // Pins the numbers together with the tests on them. PAUSE is 2, above both endings, so a check
    // such as "0 or more" would wrongly count a paused game as ended.
    const Case cases[] = {{RunState::IDLE, -2, false},
                          {RunState::RUNNING, -1, false},
                          {RunState::WIN, 0, true},
                          {RunState::LOSE, 1, true},
                          {RunState::PAUSE, 2, false}};
    TestMiniGame::Game game;
    for (const Case& c : cases) {
        game.runState = c.state;
        EXPECT_EQ(static_cast<int>(c.state), c.value);
        EXPECT_EQ(game.HasEnd(), c.ended) << c.value;
        EXPECT_EQ(game.HasWon(), c.state == RunState::WIN) << c.value;
        EXPECT_EQ(game.HasLost(), c.state == RunState::LOSE) << c.value;
        EXPECT_EQ(game.IsPause(), c.state == RunState::PAUSE) << c.value;
    }
}

TEST_F(GameTest, TheHostIsReachedThroughAWeakHandle) {
    struct Host : engine::Component, BaseGame::GameHost {
        float bar = 0;
        void FillBar(float percentage) override { bar = percentage; }
        void OnAddingMoneyEffect(int) override {}
        void OnUpdateNumber(int, int) override {}
        bool IsHUDVisible() const override { return true; }
    };
    EXPECT_EQ(game->GetGameView(), nullptr);
    game->SetGameView(scene->CreateNode("NotAHost")->AddComponent<Probe>());
    EXPECT_EQ(game->GetGameView(), nullptr) << "a component that is no host is never asked";
    // The host lives in another scene than the game, so the handle has to work across scenes.
    Host* host = world.CreateScene("App")->CreateNode("Host")->AddComponent<Host>();
    game->SetGameView(host);
    ASSERT_EQ(game->GetGameView(), host);
    game->GetGameView()->FillBar(0.5f);
    EXPECT_EQ(host->bar, 0.5f);
    engine::Destroy(host->GetNode());
    // The destroyed host is released at the end of this frame; only then is the handle expected to
    // read null.
    world.Tick(FRAME);
    EXPECT_EQ(game->GetGameView(), nullptr) << "a host that went away reads null, never dangles";
}

TEST_F(GameTest, BeginRegistersActiveItemsInSceneOrderAndTicksThemOnlyWhileRunning) {
    Probe* a = AddItem("a");
    Probe* hidden = AddItem("hidden");
    // Switched off before the game begins, so the automatic registration passes it over and its
    // game stays null.
    hidden->GetNode()->SetActive(false);
    Probe* b = AddItem("b");

    world.Tick(FRAME);
    EXPECT_EQ(game->runState, RunState::IDLE);
    EXPECT_FLOAT_EQ(game->GetDeltaTime(), FRAME) << "frame time is written in every state";
    // The counters only go up, so a sum of zero means that none of the three ticks ran.
    EXPECT_EQ(a->updates + a->fixedUpdates + a->lateUpdates, 0) << "an idle game ticks nothing";

    game->BeginGame(false);
    EXPECT_EQ(game->runState, RunState::RUNNING);
    ASSERT_EQ(Registered(), 2u);
    EXPECT_EQ(game->gameItems[0].Get(), a);
    EXPECT_EQ(game->gameItems[1].Get(), b);
    EXPECT_EQ(a->game.Get(), game);
    EXPECT_EQ(hidden->game.Get(), nullptr);

    // FRAME equals one physics step, so this frame brings each registered item exactly one fixed,
    // one normal and one late tick.
    world.Tick(FRAME);
    EXPECT_EQ(tickLog, (Names{"a", "b"}));
    EXPECT_EQ(b->fixedUpdates, 1);
    EXPECT_EQ(b->lateUpdates, 1);
    EXPECT_EQ(hidden->updates, 0);

    game->SetWin();
    world.Tick(FRAME);
    EXPECT_EQ(a->updates, 1) << "an ended game ticks its items no more";
}

TEST_F(GameTest, WithoutAutoAddOnlyAddedItemsAreTicked) {
    AddItem("scene item");
    // Has to be switched off before Begin(), since it decides whether the items found in the scene
    // are registered there.
    game->autoAddItems = false;
    Begin();
    EXPECT_EQ(Registered(), 0u);
    world.Tick(FRAME);
    EXPECT_EQ(game->runState, RunState::RUNNING) << "a game with no items stays in its state";

    Probe* spawned = AddItem("spawned");
    game->AddObject(spawned);
    world.Tick(FRAME);
    EXPECT_EQ(tickLog, (Names{"spawned"}));
}

TEST_F(GameTest, OnlyTheFirstEndFromRunningCounts) {
    game->SetWin();
    EXPECT_EQ(game->runState, RunState::IDLE) << "an idle game ignores endings";

    Begin();
    game->OnPauseGame(true);
    // A paused game refuses the ending too, and the win is not kept for later: after the pause the
    // game is running again.
    game->SetWin();
    EXPECT_EQ(game->runState, RunState::PAUSE);
    game->OnPauseGame(false);
    EXPECT_EQ(game->runState, RunState::RUNNING);

    game->SetWin();
    // The loss comes after the game has already been won, so it changes neither the result nor the
    // number of cleanups.
    game->SetLose();
    EXPECT_TRUE(game->HasWon());
    EXPECT_EQ(game->cleanups, 1);
}

TEST_F(GameTest, ItemsEndTheirGameOnlyWhenRegistered) {
    Probe* registered = AddItem("registered");
    Begin();
    // Made after the game began and never added, so it has no game to report to: its SetWin
    // changes nothing, and its own HasEnd is true.
    Probe* loose = AddItem("loose");
    loose->SetWin();
    EXPECT_EQ(game->runState, RunState::RUNNING);
    EXPECT_TRUE(loose->HasEnd()) << "an unregistered item reports the end";
    EXPECT_FALSE(registered->HasEnd());

    registered->SetLose();
    EXPECT_TRUE(game->HasLost());
    EXPECT_TRUE(registered->HasEnd());
}

TEST_F(GameTest, PauseStopsTheTicksAndResumeRestoresTheState) {
    Probe* a = AddItem("a");
    Begin();
    game->OnPauseGame(true);
    // The state from before the pause is kept here, and resuming puts it back.
    EXPECT_EQ(game->lastState, RunState::RUNNING);
    world.Tick(FRAME);
    // A mini-game may call the item tick itself; a paused game still ticks nothing.
    game->UpdateGame(FRAME);
    game->FixedUpdateGame(FRAME);
    game->LateUpdateGame(FRAME);
    EXPECT_EQ(a->updates + a->fixedUpdates + a->lateUpdates, 0);
    game->OnPauseGame(false);
    world.Tick(FRAME);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(GameTest, ItemDeletedInItsOwnTickIsCollectedOnTheNextTick) {
    Probe* a = AddItem("a");
    Probe* b = AddItem("b");
    engine::Ref<engine::Node> aNode(a->GetNode());
    // Delete only marks the item. The item tick of the next frame takes it off the list, ends it
    // and destroys its node.
    a->onUpdate = [](Probe& self) { self.Delete(); };
    Begin();

    // Within a frame the order is physics, item tick, late tick. The mark falls in the middle one,
    // so the item has had its fixed tick and misses the late one.
    world.Tick(FRAME);
    EXPECT_TRUE(Holds(a)) << "still listed after the tick that marked it";
    EXPECT_TRUE(endLog.empty());
    EXPECT_EQ(a->fixedUpdates, 1) << "physics ran before the mark";
    EXPECT_EQ(a->lateUpdates, 0) << "a marked item gets no after-frame tick";

    // The walk meets the mark before it would tick the item, so `a` is ended without a second
    // update, while `b` reaches its second.
    world.Tick(FRAME);
    EXPECT_EQ(endLog, Names{"a"}) << "ended once, unregistered before its EndGame";
    EXPECT_FALSE(aNode) << "its node was destroyed at the end of the frame";
    ASSERT_EQ(Registered(), 1u);
    EXPECT_EQ(game->gameItems[0].Get(), b);
    EXPECT_EQ(b->updates, 2);
}

TEST_F(GameTest, DeletionByAnotherItemIsCollectedWhenTheWalkReachesIt) {
    Probe* first = AddItem("first");
    Probe* middle = AddItem("middle");
    Probe* last = AddItem("last");
    // middle marks the item before it (already passed) and the one after it (not yet reached).
    middle->onUpdate = [&](Probe&) {
        first->Delete();
        last->Delete();
    };
    Begin();
    // The walk has already passed `first`, which stays marked in the list, and then reaches
    // `last`, which is ended before it gets a tick. So `last` is logged one frame earlier than
    // `first`.
    world.Tick(FRAME);
    EXPECT_EQ(endLog, Names{"last"}) << "reached later in the same pass";
    EXPECT_EQ(tickLog, (Names{"first", "middle"}));
    // The callback must go before the next frame: it would call Delete through `last`, a plain
    // pointer to an item that has been collected.
    middle->onUpdate = nullptr;
    world.Tick(FRAME);
    EXPECT_EQ(endLog, (Names{"last", "first"}));
    ASSERT_EQ(Registered(), 1u);
    EXPECT_EQ(game->gameItems[0].Get(), middle);
}

TEST_F(GameTest, ItemsAddedDuringATickWaitForTheNextFrame) {
    Probe* a = AddItem("a");
    Probe* b = AddItem("b");
    Probe* spawned = nullptr;
    a->onUpdate = [&](Probe& self) {
        self.Delete();
        if (!spawned) {
            spawned = AddItem("spawned");
            // Added in the middle of the walk, the item is begun at once but gets its first tick
            // in the next frame.
            game->AddObject(spawned);
        }
    };
    Begin();
    world.Tick(FRAME);
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_EQ(spawned->begins, 1);
    // Collects `a` and ticks the rest. The list goes from a, b, spawned to b, spawned, so the
    // order of the kept items holds.
    world.Tick(FRAME);
    EXPECT_EQ(spawned->updates, 1);
    ASSERT_EQ(Registered(), 2u);
    EXPECT_EQ(game->gameItems[0].Get(), b);
    EXPECT_EQ(game->gameItems[1].Get(), spawned) << "moved up behind the kept items";
}

TEST_F(GameTest, AddingAgainRebeginsWithoutASecondEntry) {
    Probe* a = AddItem("a");
    Begin();
    a->Delete();
    // Adding an item that is still listed clears its mark and begins it again, so the next tick
    // updates it and does not collect it.
    game->AddObject(a);
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_EQ(a->begins, 2);
    EXPECT_EQ(Registered(), 1u);
    world.Tick(FRAME);
    EXPECT_EQ(a->updates, 1);
}

// A spawner registers what it made in its own BeginGame; the automatic registration, which found the
// spawned item too, does not begin it a second time.
TEST_F(GameTest, AnItemThatAnEarlierItemRegisteredIsBegunOnce) {
    Probe* spawner = AddItem("spawner");
    Probe* spawned = AddItem("spawned");
    // The spawner comes first in the scene, so it is begun first and registers the other item
    // before the automatic registration gets to it.
    spawner->onBegin = [&](Probe&) { game->AddObject(spawned); };
    Begin();
    EXPECT_EQ(spawned->begins, 1);
    EXPECT_EQ(Registered(), 2u);
    world.Tick(FRAME);
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(GameTest, RemoveObjectUnregistersWithoutEndingOrDestroying) {
    Probe* a = AddItem("a");
    Begin();
    // Takes the item off the list at once and clears its game, in contrast to Delete, which waits
    // for the walk and then ends the item and destroys its node.
    game->RemoveObject(a);
    EXPECT_EQ(Registered(), 0u);
    EXPECT_EQ(a->game.Get(), nullptr);
    world.Tick(FRAME);
    EXPECT_TRUE(endLog.empty());
    EXPECT_TRUE(a->GetNode()->IsLive());
}

// Removing shifts the list; done from inside the walk it must neither skip an item, tick one twice
// nor read past the end.
TEST_F(GameTest, RemoveObjectFromInsideTheTickKeepsTheWalkWhole) {
    Probe* a = AddItem("a");
    Probe* b = AddItem("b");
    Probe* c = AddItem("c");
    Probe* d = AddItem("d");
    // The walk stands at index 1 of a, b, c, d when all three removals happen, which leaves only
    // `c`, now at index 0. A walk that simply went on to index 2 would miss it, so its position
    // must move back with the removals.
    b->onUpdate = [&](Probe& self) {
        game->RemoveObject(a);  // already ticked
        game->RemoveObject(&self);
        game->RemoveObject(d);  // not reached yet
    };
    Begin();
    world.Tick(FRAME);
    EXPECT_EQ(tickLog, (Names{"a", "b", "c"}));
    b->onUpdate = nullptr;
    tickLog.clear();
    // The second frame proves that the removals lasted: only `c` is left to be ticked.
    world.Tick(FRAME);
    EXPECT_EQ(tickLog, (Names{"c"}));
    ASSERT_EQ(Registered(), 1u);
    EXPECT_EQ(game->gameItems[0].Get(), c);
    EXPECT_TRUE(endLog.empty());
}

TEST_F(GameTest, ItemWhoseNodeWasDestroyedDirectlyIsDroppedUntouched) {
    Probe* a = AddItem("a");
    Probe* b = AddItem("b");
    Begin();
    game->OnPauseGame(true);  // keeps the engine's own ticks out of the way
    engine::Destroy(a->GetNode());
    world.Tick(FRAME);  // a is freed at the end of this frame; its entry now reads null
    game->OnPauseGame(false);

    // These three calls meet an entry that reads null. They have to step over it and leave it in
    // the list, as the count of two below shows.
    game->FixedUpdateGame(FRAME);
    game->LateUpdateGame(FRAME);
    game->Cleanup();
    EXPECT_EQ(Registered(), 2u) << "only the item tick removes entries";
    game->UpdateGame(FRAME);
    ASSERT_EQ(Registered(), 1u);
    EXPECT_EQ(game->gameItems[0].Get(), b);
    // One fixed, one late and one normal tick, from the three direct calls; the frame spent in
    // pause added none.
    EXPECT_EQ(b->fixedUpdates + b->lateUpdates + b->updates, 3);
    EXPECT_TRUE(endLog.empty()) << "nothing ends an item that is gone";
}

TEST_F(GameTest, NodeDestroyedDuringATickIsTickedUntilTheFrameEndsThenDropped) {
    Probe* a = AddItem("a");
    Probe* b = AddItem("b");
    // `b` comes after `a` in the walk, so its node is already marked for destruction when its turn
    // comes, but it still exists until the frame ends and is ticked once more.
    a->onUpdate = [&](Probe&) { engine::Destroy(b->GetNode()); };
    Begin();
    world.Tick(FRAME);
    EXPECT_EQ(tickLog, (Names{"a", "b"})) << "destruction waits for the end of the frame";
    a->onUpdate = nullptr;
    tickLog.clear();
    // The entry of `b` now reads null, and the item tick drops it without touching the item.
    world.Tick(FRAME);
    EXPECT_EQ(tickLog, (Names{"a"}));
    EXPECT_EQ(Registered(), 1u);
}

TEST_F(GameTest, WinningDestroysMarkedItemsButKeepsTheList) {
    Probe* a = AddItem("a");
    Probe* b = AddItem("b");
    engine::Ref<engine::Node> aNode(a->GetNode());
    Begin();
    a->Delete();
    // Ending the game destroys the nodes of marked items but removes no entries. No item tick
    // follows in an ended game, so both entries stay, the one of `a` now reading null.
    game->SetWin();
    world.Tick(FRAME);
    EXPECT_FALSE(aNode);
    EXPECT_TRUE(b->GetNode()->IsLive());
    EXPECT_EQ(Registered(), 2u);
    EXPECT_EQ(b->updates, 0);
}

// ---------------------------------------------------------------- touches

namespace {

enum class Entry { DOWN, ENTER, UP, DRAG };

// Holds one pointer event. The place of the press and the current place are kept apart, so a case
// can tell which of the two the game used.
struct Touch {
    Entry entry;
    int pointerId;
    glm::vec3 press;
    glm::vec3 now;
};

// Builds the event and hands it to the entry point named by the touch. The event lives only for
// the call, so the game must copy what it wants to keep.
void Send(BaseGame::BaseGame& game, const Touch& t) {
    engine::PointerEventData e;
    e.pointerId = t.pointerId;
    e.pressWorldPosition = t.press;
    e.worldPosition = t.now;
    switch (t.entry) {
        case Entry::DOWN: game.OnPointerDown(&e); break;
        case Entry::ENTER: game.OnPointerEnter(&e); break;
        case Entry::UP: game.OnPointerUpOrExit(&e); break;
        case Entry::DRAG: game.OnPointerDrag(&e); break;
    }
}

}  // namespace

TEST(Touches, OnlyThePrimaryPointerAfterAPressOrEntryReachesTheHooks) {
    // Three different points, so that a position taken from the wrong field of the event cannot
    // match by accident.
    const glm::vec3 P(1, 2, 0), Q(3, 4, 0), R(5, 6, 0);
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        int downs, ups;
        std::vector<glm::vec3> drags;
        bool touchDown;
        glm::vec3 lastPosition;
    };
    // Pointers 0 and -1 are accepted and 1 is ignored. In "release after entry", the entry stores
    // Q and sets the touch without a hook, the first release calls the hook and clears the touch,
    // and the second finds none, which gives 0 downs and 1 up. Drags report the current position
    // and leave lastPosition alone.
    const Case cases[] = {
        {"release without press", {{Entry::UP, 0, P, Q}}, 0, 0, {}, false, {}},
        {"drag without press", {{Entry::DRAG, 0, P, Q}}, 0, 0, {}, false, {}},
        {"press takes the press position", {{Entry::DOWN, 0, P, Q}}, 1, 0, {}, true, P},
        {"drag keeps the last position",
         {{Entry::DOWN, 0, P, P}, {Entry::DRAG, 0, P, Q}, {Entry::DRAG, 0, P, R}}, 1, 0, {Q, R}, true, P},
        {"entry takes the current position, no hook", {{Entry::ENTER, 0, P, Q}}, 0, 0, {}, true, Q},
        {"release after entry", {{Entry::ENTER, 0, P, Q}, {Entry::UP, 0, P, Q}, {Entry::UP, 0, P, Q}}, 0, 1, {},
         false, Q},
        {"second finger changes nothing",
         {{Entry::DOWN, 0, P, P}, {Entry::DOWN, 1, R, R}, {Entry::DRAG, 1, R, Q}, {Entry::UP, 1, R, R}}, 1, 0, {},
         true, P},
        {"mouse button counts", {{Entry::DOWN, -1, P, P}, {Entry::UP, -1, P, P}}, 1, 1, {}, false, P},
    };
    for (const Case& c : cases) {
        TestMiniGame::Game game;  // idle: touches reach the hooks in every state but pause
        for (const Touch& t : c.touches) Send(game, t);
        EXPECT_EQ(game.touchDowns, c.downs) << c.name;
        EXPECT_EQ(game.touchUps, c.ups) << c.name;
        // Exact comparison is fine here, because the positions are passed through and never
        // computed.
        EXPECT_EQ(game.drags, c.drags) << c.name;
        EXPECT_EQ(game.isTouchDown, c.touchDown) << c.name;
        EXPECT_EQ(game.lastPosition, c.lastPosition) << c.name;
    }
}

TEST(Touches, PausedOrMissingEventsAreIgnoredAndEndedGamesStillHearTouches) {
    TestMiniGame::Game game;
    // A missing event must be ignored without being read; the counter checked below would show it
    // if it had reached the hook.
    game.OnPointerDown(nullptr);
    game.runState = RunState::PAUSE;
    Send(game, {Entry::DOWN, 0, {1, 1, 1}, {}});
    EXPECT_EQ(game.touchDowns, 0);
    // The press during the pause leaves no touch behind, so a later drag or release has nothing to
    // continue.
    EXPECT_FALSE(game.isTouchDown);
    game.runState = RunState::WIN;
    Send(game, {Entry::DOWN, 0, {1, 1, 1}, {}});
    EXPECT_EQ(game.touchDowns, 1);
}

TEST(Touches, DataBindsTheTouchSurfaceToTheEntryPoints) {
    // Finds the game by its registered name and calls it through the operations by text, the way
    // data binds a touch surface.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("TestMiniGame.Game");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("autoAddItems"), nullptr);
    TestMiniGame::Game game;
    engine::PointerEventData press;
    press.pressWorldPosition = {7, 8, 9};
    // One event serves all three calls. The order matters: without the press first, the drag and
    // the release would be ignored and their counts would stay at zero.
    ASSERT_TRUE(type->FindOperation("OnPointerDown")->invoke(&game, PointerArg(press)));
    ASSERT_TRUE(type->FindOperation("OnPointerDrag")->invoke(&game, PointerArg(press)));
    ASSERT_TRUE(type->FindOperation("OnPointerUpOrExit")->invoke(&game, PointerArg(press)));
    ASSERT_NE(type->FindOperation("OnPointerEnter"), nullptr);
    EXPECT_EQ(game.touchDowns, 1);
    EXPECT_EQ(game.drags.size(), 1u);
    EXPECT_EQ(game.touchUps, 1);
    // This is the press position; the event's current position was never set, so the game must
    // have taken the former on the press.
    EXPECT_EQ(game.lastPosition, glm::vec3(7, 8, 9));
}
