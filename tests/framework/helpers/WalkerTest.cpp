// The waypoint walkers: MovingPath with CharacterMoving, and MovingItemWithPath on a Bezier path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/AnimationTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/helpers/CharacterMoving.h"
#include "framework/helpers/MovingItemWithPath.h"
#include "framework/helpers/MovingPath.h"

namespace {

// A tick is a fiftieth of a second, so a loop of 150 frames plays 3 seconds.
constexpr float FRAME = 0.02f;

// Holds a world with one route and one walker, joined by Build. The path, walker and mover
// pointers stay null until Build runs, so a test that skips it may use only world and scene.
class MovingPathTest : public testing::Test {
protected:
    // Waypoints at x = 0, 1, 2; the walker starts on the first.
    void Build(bool loop, bool wait) {
        engine::Node* route = scene->CreateNode("Route");
        // The route stays inactive until its waypoints and flags are set, so that the component
        // does not start on a half-built route.
        route->SetActive(false);
        // The route node itself is the first waypoint, at x = 0; with these two children
        // pointsCount comes to 3.
        route->CreateChild("P1")->SetPosition({1, 0, 0});
        route->CreateChild("P2")->SetPosition({2, 0, 0});
        path = route->AddComponent<Helpers::MovingPath>();
        path->isLoop = loop;
        path->isWaitAtTheEnd = wait;
        route->SetActive(true);
        walker = scene->CreateNode("Walker");
        mover = walker->AddComponent<Helpers::CharacterMoving>();
        mover->path = path;
        mover->display = walker;
    }
    // The waypoints walked to, in order, over the given time.
    std::vector<int> Targets(float seconds) {
        // The list opens with the target held before the first tick, and later entries are added
        // only when the index differs from the last one. Standing at a waypoint therefore adds
        // nothing, and a target that came and went within one tick would not show.
        std::vector<int> seen{path->currentIndex};
        for (float t = 0; t < seconds; t += FRAME) {
            world.Tick(FRAME);
            if (path->currentIndex != seen.back()) seen.push_back(path->currentIndex);
        }
        return seen;
    }

    // Must stay above scene: members are initialised in declaration order, and scene's initialiser
    // already calls world.
    engine::World world;
    engine::Scene* scene = world.CreateScene("Level");
    Helpers::MovingPath* path = nullptr;
    engine::Node* walker = nullptr;
    Helpers::CharacterMoving* mover = nullptr;
};

TEST_F(MovingPathTest, WalksBackAndForth) {
    Build(false, false);
    EXPECT_EQ(path->pointsCount, 3);
    // At half a second a leg the target changes at about 0.5, 1, 1.5, 2 and 2.5 seconds, which
    // gives five changes after the initial 1. Stopping at 2.7 falls between two changes, so a
    // frame of rounding cannot alter the list.
    EXPECT_EQ(Targets(2.7f), (std::vector<int>{1, 2, 1, 0, 1, 2}));
    EXPECT_TRUE(mover->isWalking);
    EXPECT_GE(walker->Position().x, 0);
    EXPECT_LE(walker->Position().x, 2);
}

TEST_F(MovingPathTest, LoopingGoesFromTheLastBackToTheFirst) {
    Build(true, false);
    // Unit legs take half a second, the way home (two units) a whole one.
    EXPECT_EQ(Targets(2.7f), (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(MovingPathTest, WaitsAtEachTurnStandingIdle) {
    Build(false, true);
    auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
    auto* animator = walker->AddComponent<engine::Animator>();
    animator->table = store->Load<engine::AnimationTable>("helpers/WalkIdle");
    ASSERT_TRUE(animator->table);
    mover->animator = animator;
    // Walk to the far end, then count the frames standing still.
    int still = 0, longestStill = 0;
    bool idleWhileStill = true, walkingWhileMoving = true;
    glm::vec3 last = walker->Position();
    for (int frame = 0; frame < 150; ++frame) {
        world.Tick(FRAME);
        if (walker->Position() == last) {
            ++still;
            longestStill = std::max(longestStill, still);
            // The first still frame is let off, because the walking flag and the animator's state
            // may follow the position by a tick; from the second on both must say idle.
            if (still > 1 && (mover->isWalking || !animator->IsInState("Idle"))) idleWhileStill = false;
        } else {
            if (!animator->IsInState("Walk")) walkingWhileMoving = false;
            still = 0;
        }
        last = walker->Position();
    }
    // The longest pause is measured, not the sum, since 3 seconds can hold more than one stop. The
    // margins of one frame below and two above absorb the truncating cast and the ticks on which
    // the walker arrives and leaves.
    EXPECT_GE(longestStill, static_cast<int>(path->waitTime / FRAME) - 1);
    EXPECT_LE(longestStill, static_cast<int>(path->waitTime / FRAME) + 2);
    EXPECT_TRUE(idleWhileStill);
    EXPECT_TRUE(walkingWhileMoving);
}

TEST_F(MovingPathTest, FewerThanTwoWaypointsStandStill) {
    engine::Node* lone = scene->CreateNode("Lone");
    lone->SetPosition({5, 0, 0});
    auto* single = lone->AddComponent<Helpers::MovingPath>();
    EXPECT_TRUE(single->MoveToNextDestination());
    // A lone node is its own single waypoint, so the answer is its position, (5, 0, 0), however
    // far off the current position passed in is.
    EXPECT_EQ(single->GetPosition(FRAME, {9, 9, 9}), glm::vec3(5, 0, 0));
}

TEST(MovingItemWithPath, WalksADataRouteToItsEndAndReportsOnce) {
    engine::World world;
    world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
    world.CreateScene("Level");
    engine::Node* rig = engine::Instantiate(world, "helpers/Rig", nullptr);
    ASSERT_NE(rig, nullptr);
    engine::Node* walker = rig->FindChild("Walker");
    auto* item = walker->GetComponent<Helpers::MovingItemWithPath>();
    ASSERT_TRUE(item->path);
    ASSERT_TRUE(item->tfNextTransform) << "made its own look-ahead node";
    EXPECT_EQ(item->tfNextTransform->Parent(), rig) << "next to the walker, not under it";
    int done = 0;
    item->OnAnimationDone = [&done] { ++done; };

    const float length = item->path->Length();
    // The walk takes length / speed seconds. The extra second lets some 50 more ticks pass at the
    // end, so a callback repeated on each of them would push done well past 1.
    for (float t = 0; t < length / item->speed + 1; t += FRAME) world.Tick(FRAME);
    EXPECT_TRUE(item->isDone);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(glm::distance(walker->Position(), glm::vec3(4, 3, 0)), 0, 1e-3f);
    world.Tick(FRAME);
    EXPECT_EQ(done, 1);

    // Taken before the walker is destroyed, because item goes with it; the Ref can still be asked
    // afterwards and turns false once its node is gone.
    const engine::Ref<engine::Node> lookAhead = item->tfNextTransform;
    engine::Destroy(walker);
    world.Tick(FRAME);
    EXPECT_FALSE(lookAhead) << "the look-ahead node it made goes with it";
}

TEST(MovingItemWithPath, ReversesAtTheEndFacingTheWayItGoesAndOutlivesItsPath) {
    engine::World world;
    engine::Scene* scene = world.CreateScene("Level");
    auto* path = scene->CreateNode("Route")->AddComponent<engine::BezierPath>();
    path->SetPoints({{0, 0, 0}, {10, 0, 0}});
    engine::Node* walker = scene->CreateNode("Walker");
    auto* item = walker->AddComponent<Helpers::MovingItemWithPath>();
    item->path = path;
    item->isMoving = true;
    // 150 ticks of 0.02 s are 3 seconds, and 15 units in that time make 5 units a second. On a
    // route of 10 units that is one full leg plus 5 back, hence x = 5 facing -x.
    for (int frame = 0; frame < 150; ++frame) world.Tick(FRAME);  // 15 units: to the end and 5 back
    EXPECT_NEAR(walker->Position().x, 5, 1e-3f);
    EXPECT_NEAR(walker->Forward().x, -1, 1e-3f);
    EXPECT_FALSE(item->isDone);

    // A vertical heading is parallel to the usual up vector, where a plain look rotation breaks
    // down into NaN. The distance walked carries over to the new points, so the walker is still on
    // its return leg and must face down.
    path->SetPoints({{0, 0, 0}, {0, 10, 0}});  // a ladder: straight up
    world.Tick(FRAME);
    EXPECT_NEAR(walker->Forward().y, -1, 1e-3f) << "15 units in, on its way back down, with a finite rotation";

    engine::Destroy(path->GetNode());
    // This tick lets the destruction take effect before the position is noted; the next one then
    // shows whether the walker still moves.
    world.Tick(FRAME);
    const glm::vec3 before = walker->Position();
    world.Tick(FRAME);
    EXPECT_EQ(walker->Position(), before) << "no path, no walk";
}

}  // namespace
