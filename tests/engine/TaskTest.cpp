/*
 * Drives coroutine tasks through a real world, one Tick per frame, and checks when each resumes
 * and how it is stopped. A task is started on a component, runs at once up to its first wait and
 * is then resumed by later ticks. Most tests append to a shared log, so the order of its lines
 * shows the order of resumption and unwinding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Runner : public Component {};

// Member order matters: node and runner are initialised from world, and log, declared first, is
// destroyed last, so it is still there for whatever a task writes while the world is torn down.
struct Fixture : ::testing::Test {
    std::vector<std::string> log;
    World world;
    Node* node = world.CreateScene("S")->CreateNode("N");
    Runner* runner = node->AddComponent<Runner>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
};

// A local whose destructor proves that stopping a task unwinds its frames.
struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("unwound"); }
};

}  // namespace

TEST_F(Fixture, WaitsResumeAtTheRightFrame) {
    world.Tick(0.1f);
    // State is passed as parameters, not captured: a coroutine keeps its parameters in its frame,
    // while the temporary lambda and its captures would be gone after this statement.
    runner->StartTask([](std::vector<std::string>& log, World& w) -> Task {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(w.GetTime().frameCount));
        // The wait begins in frame 2; frames 3, 4 and 5 bring 0.1, 0.2 and 0.3 s, so frame 5 is
        // the first to reach 0.25.
        co_await Seconds(0.25);
        log.push_back("seconds " + std::to_string(w.GetTime().frameCount));
        co_await EndOfFrame();
        log.push_back("end of frame " + std::to_string(w.GetTime().frameCount));
        // Already at the end of frame 5, so this second wait has to last until the end of frame 6.
        co_await EndOfFrame();
        log.push_back("end of frame " + std::to_string(w.GetTime().frameCount));
    }(log, world));
    EXPECT_EQ(log, std::vector<std::string>{"start"}) << "a task runs at once until its first wait";
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame 2", "seconds 5", "end of frame 5", "end of frame 6"}));
}

TEST_F(Fixture, ScaledAndRealSecondsDifferUnderTimeScale) {
    int scaled = 0, real = 0;
    runner->StartTask([](int& done) -> Task { co_await Seconds(1); done = 1; }(scaled));
    runner->StartTask([](int& done) -> Task { co_await RealSeconds(1); done = 1; }(real));
    world.SetTimeScale(0.5f);
    // Eleven frames are 1.1 real seconds but only 0.55 scaled ones; ten more bring the scaled
    // total to 1.05.
    Frames(11);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Frames(10);
    EXPECT_EQ(scaled, 1);
}

TEST_F(Fixture, ChildTasksAndHandlesAreAwaited) {
    bool flag = false;
    auto child = [](std::vector<std::string>& log) -> Task {
        log.push_back("child begins");
        co_await NextFrame();
        log.push_back("child ends");
    };
    TaskHandle waitsForFlag = runner->StartTask([](bool& f, std::vector<std::string>& log) -> Task {
        co_await Until([&f] { return f; });
        log.push_back("flag seen");
    }(flag, log));
    runner->StartTask([](auto child, std::vector<std::string>& log, TaskHandle other) -> Task {
        co_await child(log);
        log.push_back("parent after child");
        co_await other;
        log.push_back("parent after other");
    }(child, log, waitsForFlag));
    Frames(3);
    // "flag seen" is absent because the flag is still false, which also holds the parent at its
    // wait on the other task's handle.
    EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends", "parent after child"}));
    flag = true;
    Frames(2);
    EXPECT_EQ(log.back(), "parent after other");
    EXPECT_EQ(world.RunningTaskCount(), 0u);
}

TEST_F(Fixture, TaskStopsWithItsComponent) {
    int ticks = 0;
    TaskHandle h = runner->StartTask([](int& t, std::vector<std::string>& log) -> Task {
        Guard g{&log};
        for (;;) {
            ++t;
            co_await NextFrame();
        }
    }(ticks, log));
    Frames(3);
    // One pass ran inside StartTask and one in each of the three frames.
    EXPECT_EQ(ticks, 4);
    node->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Deactivating the node destroys the suspended coroutine before SetActive returns, so Guard
    // has already logged without another tick.
    EXPECT_EQ(log, std::vector<std::string>{"unwound"});
    Frames(3);
    EXPECT_EQ(ticks, 4);

    node->SetActive(true);
    EXPECT_FALSE(runner->StartTask([]() -> Task { co_return; }()).IsRunning()) << "finished at once";
    // Destroy is deferred to the end of the frame, so the runner is still alive to be given a
    // task, which must then end with it.
    world.Destroy(node);
    Ref<Runner> gone(runner);
    TaskHandle late = runner->StartTask([](int& t) -> Task {
        for (;;) {
            ++t;
            co_await NextFrame();
        }
    }(ticks));
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(late.IsRunning());
}

TEST_F(Fixture, ATaskThatDisablesItsOwnerStopsSafely) {
    runner->StartTask([](Node* n, std::vector<std::string>& log) -> Task {
        Guard g{&log};
        co_await NextFrame();
        n->SetActive(false);  // stops this very task while it runs
        log.push_back("still running until the next wait");
        co_await NextFrame();
        log.push_back("never");
    }(node, log));
    Frames(3);
    // A running coroutine's frame cannot be torn down under it, so Guard logs only once the second
    // wait is reached, after the task's own line.
    EXPECT_EQ(log, (std::vector<std::string>{"still running until the next wait", "unwound"}));
}
