// The exit door's walk-in and the locked door with its key.
#include <gtest/gtest.h>

#include "PullPinLevel.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/pullpin/ExitDoor.h"
#include "games/pullpin/ExitDoorColliderCheck.h"
#include "games/pullpin/LockDoor.h"
#include "games/pullpin/LockDoorKey.h"

using PullThePinGame::Character;
using PullThePinGame::ExitDoor;
using PullThePinGame::ExitDoorColliderCheck;
using PullThePinGame::LockDoor;
using PullThePinGame::LockDoorKey;
using PullThePinGame::Zombie;
using PullThePinGame::Water2D::DROP_TYPE;
using STATE = Character::STATE;

namespace {

// A hero walking right toward an exit door whose goal stands at x = 2.
struct ExitDoorScene {
    // The goal is a child of the door's node and is tied to the door through _exitDoor. Begin
    // comes last, so a test gets a level already running, with its set-up finished.
    ExitDoorScene() {
        level.Ground({0, -0.5f}, {20, 1});
        hero = level.AddCharacter<Zombie>("Zombie", {0, 0}, 1);
        engine::Node* node = level.scene->CreateNode("ExitDoor");
        node->SetPosition({2, 0.5f, 0});
        door = node->AddComponent<ExitDoor>();
        engine::Node* goal = level.Box("Goal", {2, 0.5f}, {0.3f, 1}, "EndPoint", true, node);
        goal->AddComponent<ExitDoorColliderCheck>()->_exitDoor = door;
        level.Begin();
    }
    // Steps until the hero starts the walk-in; false when he does not within two seconds.
    bool ReachTheDoor() {
        for (int i = 0; i < 100; ++i) {
            if (hero->state == STATE::EXIT_DOOR) return true;
            level.Step();
        }
        return false;
    }

    PullPinLevel level;
    Zombie* hero = nullptr;
    ExitDoor* door = nullptr;
};

TEST(ExitDoorTest, TheHeroWalksInAfterTheDoorOpensAndTheLevelIsWonHalfASecondAfterItCloses) {
    ExitDoorScene run;
    auto& level = run.level;
    Zombie* hero = run.hero;
    ExitDoor* door = run.door;
    ASSERT_TRUE(run.ReachTheDoor());
    EXPECT_FALSE(hero->body->IsDynamic()) << "held still for the walk-in";
    EXPECT_TRUE(door->isActiveAnimation);
    // Time since the walk-in began, added up: at 0.26 s the door still opens, by 0.36 s the hero
    // is its child, by 1.16 s he stands inside, at 1.56 s the door is closing and by 1.76 s the
    // level is won. A changed duration in one phase shifts the marks that follow.
    level.StepSeconds(0.26f);
    EXPECT_NE(hero->GetNode()->Parent(), door->GetNode()) << "the door is still opening";
    level.StepSeconds(0.1f);
    ASSERT_EQ(hero->GetNode()->Parent(), door->GetNode());
    level.StepSeconds(0.8f);  // centred (0.5 s) and walked in (0.34 s)
    EXPECT_NEAR(hero->GetNode()->LocalPosition().x, 0, 0.02f);
    EXPECT_NEAR(hero->GetNode()->LocalPosition().z, ExitDoor::ENTER_DEPTH, 0.05f);
    level.StepSeconds(0.4f);
    EXPECT_FALSE(level.game->HasEnd()) << "the door is closing";
    level.StepSeconds(0.2f);
    EXPECT_TRUE(level.game->HasWon());
    EXPECT_EQ(level.game->target, 0) << "the door wins by itself";
}

TEST(ExitDoorTest, TheLevelIsWonEvenWhenTheDoorOrTheHeroGoesDuringTheWalkIn) {
    for (const char* gone : {"door", "hero"}) {
        SCOPED_TRACE(gone);
        ExitDoorScene run;
        ASSERT_TRUE(run.ReachTheDoor());
        // The two moments lie on either side of the hand-over: at 0.1 s the hero is not yet a
        // child of the door and outlives it, at 0.5 s he is its child and is taken out of the
        // middle of the walk-in.
        run.level.StepSeconds(std::string(gone) == "door" ? 0.1f : 0.5f);
        engine::Destroy(std::string(gone) == "door" ? run.door->GetNode() : run.hero->GetNode());
        run.level.StepSeconds(1.5f);
        EXPECT_TRUE(run.level.game->HasWon());
    }
}

// A hero walking right toward a key lying on the floor, a locked door beyond it.
class LockDoorTest : public testing::Test {
protected:
    // Leaves Begin to the tests, because one of them first stops the hero and adds a drop of
    // water.
    LockDoorTest() {
        level.Ground({0, -0.5f}, {20, 1});
        hero = level.AddCharacter<Zombie>("Zombie", {-1, 0}, 1);
        engine::Node* doorNode = level.scene->CreateNode("LockDoor");
        lockDoor = doorNode->AddComponent<LockDoor>();
        // The panel stands across the hero's way with its near face at x = 2.85; it is a node of
        // its own, so it can be switched off while the LockDoor component stays active.
        lockDoor->tfDoor = level.Box("Door", {3, 1}, {0.3f, 2}, "Ground", false, doorNode);
        lockDoor->tfMiddlePosition = doorNode->CreateChild("Lock");
        lockDoor->tfMiddlePosition->SetPosition({3, 1, 0});

        keyNode = level.scene->CreateNode("Key");
        keyNode->SetPosition({1, 0.1f, 0});
        keyNode->AddComponent<engine::Rigidbody2D>();
        keyNode->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.2f};
        key = keyNode->AddComponent<LockDoorKey>();
        key->_lockdoor = lockDoor;
        key->objSmoke = keyNode->CreateChild("Smoke");
        key->objSmoke->SetActive(false);
        lockDoor->objKey = keyNode;
    }

    PullPinLevel level;
    Zombie* hero = nullptr;
    LockDoor* lockDoor = nullptr;
    LockDoorKey* key = nullptr;
    engine::Node* keyNode = nullptr;
};

TEST_F(LockDoorTest, TheHeroCollectsTheKeyWhichFliesIntoTheLockAndTheWayOpens) {
    level.Begin();
    // The key's node is destroyed during the test, so the raw keyNode must not be read afterwards;
    // the Ref turns false instead.
    const engine::Ref<engine::Node> keyRef(keyNode);
    for (int i = 0; i < 100 && !key->isCollect; ++i) level.Step();
    ASSERT_TRUE(key->isCollect);
    // Set as soon as the key is taken, while the panel itself stays until the key has arrived,
    // between 0.6 and 1.2 s later.
    EXPECT_TRUE(lockDoor->isDoorOpen);
    EXPECT_FALSE(key->_rid2D->simulated) << "the key leaves the simulation";
    level.StepSeconds(0.6f);
    ASSERT_TRUE(keyRef);
    EXPECT_GT(keyRef->LocalScale().x, 2) << "growing on its way";
    EXPECT_LT(glm::distance(glm::vec2(keyRef->Position()), glm::vec2(3, 1)), 0.3f);
    EXPECT_TRUE(lockDoor->tfDoor->ActiveSelf());
    level.StepSeconds(0.6f);
    EXPECT_FALSE(keyRef) << "gone into the lock";
    EXPECT_FALSE(lockDoor->tfDoor->ActiveSelf()) << "the way is open";
    level.StepSeconds(2);
    EXPECT_GT(hero->GetNode()->Position().x, 3.5f) << "he walks through";
}

TEST_F(LockDoorTest, AKeyDestroyedOnItsWayIsLeftAloneAndTheDoorOpensAllTheSame) {
    level.Begin();
    for (int i = 0; i < 100 && !key->isCollect; ++i) level.Step();
    ASSERT_TRUE(key->isCollect);
    level.StepSeconds(0.3f);
    engine::Destroy(keyNode);
    level.StepSeconds(0.3f);
    // With the key in flight the panel still stands at 0.6 s; losing the key opens the way
    // earlier.
    EXPECT_FALSE(lockDoor->tfDoor->ActiveSelf());
}

TEST_F(LockDoorTest, APanickingHeroLeavesTheKeyLoose) {
    level.Begin();
    hero->TriggerPanic();
    // From x = -1 to beyond 1 in 1.5 s, which plain walking at 1 unit/s would not manage.
    level.StepSeconds(1.5f);
    EXPECT_GT(hero->GetNode()->Position().x, 1) << "he ran past the key";
    EXPECT_FALSE(key->isCollect);
    EXPECT_FALSE(lockDoor->isDoorOpen);
}

TEST_F(LockDoorTest, WaterReachingTheKeyFirstRuinsItInSmokeAndLosesTheLevel) {
    // Keeps him at x = -1, so the drop falling from above the key gets there first.
    hero->SetSpeed(0);
    level.Drop(DROP_TYPE::WATER, {1, 1});
    level.Begin();
    const engine::Ref<engine::Node> keyRef(keyNode);
    // The smoke begins as a child of the key and would go with it unless it is detached before the
    // key is destroyed. Its Ref is taken now because the key cannot be asked later.
    const engine::Ref<engine::Node> smoke(key->objSmoke.Get());
    level.StepSeconds(1);
    EXPECT_TRUE(level.game->HasLost());
    EXPECT_FALSE(keyRef) << "the key is destroyed";
    ASSERT_TRUE(smoke) << "the smoke outlives the key";
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_NEAR(smoke->Position().x, 1, 0.1f);
    EXPECT_FALSE(lockDoor->isDoorOpen);
}

}  // namespace
