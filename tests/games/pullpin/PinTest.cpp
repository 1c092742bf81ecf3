/*
 * Plays pins through the pointer calls a player's finger would cause and checks where they end and
 * in which state. Each test places its pins, sets their fields, begins the level, which decides
 * whether a pin is ACTIVE or LOCKED, and then presses, drags or clicks and steps time forward. A
 * pull goes through RUNNING to DONE, or back to ACTIVE for an elevator; a pin that hits something
 * returns through GO_BACK. Fields set after Begin would miss the checks made there. The last test
 * covers the mirror, which slides under the finger and has no such states.
 */
#include <gtest/gtest.h>

#include "PullPinLevel.h"
#include "audio/HapticFeedback.h"
#include "games/pullpin/CavePin.h"
#include "games/pullpin/MirrorPin.h"
#include "support/CapturedLog.h"

using PullThePinGame::CavePin;
using PullThePinGame::MirrorPin;
using PullThePinGame::Pin;
using STATE = PullThePinGame::Pin::STATE;

namespace {

float X(const Pin* pin) { return pin->GetNode()->Position().x; }

struct DragCase {
    // How far the finger moves along the pull direction before it is lifted.
    float distance;
    STATE afterDrag;  // before the finger is lifted
};

class PinDragTest : public testing::TestWithParam<DragCase> {};

TEST_P(PinDragTest, ADragPullsTheWholeWayAndEndsExactlyAtTheTarget) {
    PullPinLevel level;
    Pin* pin = level.AddPin("Pin", {0, 0}, {1.5f, 0});
    // A pin that is no elevator is finished once it arrives, so DONE can be checked; an elevator
    // would become ACTIVE again.
    pin->IsElevator = false;
    level.Begin();
    ASSERT_EQ(pin->state, STATE::ACTIVE);
    EXPECT_FLOAT_EQ(pin->RaycastLength, 1.5f) << "the blocking rays never reach past the pin's travel";

    const auto press = PullPinLevel::Pointer({0, 0.1f, 0}, {0, 0.1f, 0});
    pin->OnPointerDown(&press);
    // The press is slightly off the pin's centre. Adding the distance to the press position shows
    // that the pin moves by the finger's travel and does not jump to the finger.
    const auto drag = PullPinLevel::Pointer(press.pressWorldPosition, press.pressWorldPosition + glm::vec3(GetParam().distance, 0, 0));
    pin->OnDrag(&drag);
    EXPECT_EQ(pin->state, GetParam().afterDrag);
    level.Step();
    EXPECT_NEAR(X(pin), GetParam().distance, 1e-4f) << "the body follows the finger along the pull direction";
    // In the 0.49 case the pin is still ACTIVE here, and lifting the finger is what starts the
    // pull. In the 0.5 case it is already RUNNING and the release must not disturb it.
    pin->OnPointerUp(&drag);
    ASSERT_EQ(pin->state, STATE::RUNNING);

    level.StepSeconds(pin->MOVE_TIMER - 0.1f);
    EXPECT_EQ(pin->state, STATE::RUNNING) << "a pull started part-way still takes the full MOVE_TIMER";
    level.StepSeconds(0.2f);
    EXPECT_EQ(pin->state, STATE::DONE);
    EXPECT_FLOAT_EQ(X(pin), 1.5f);
    EXPECT_EQ(level.game->pulledNumber, 0) << "a non-elevator arrival is no pin action";
}

INSTANTIATE_TEST_SUITE_P(Distances, PinDragTest,
                         testing::Values(DragCase{0.49f, STATE::ACTIVE}, DragCase{0.5f, STATE::RUNNING}));

TEST(PinTest, DraggingBackwardNeverMovesThePinBehindItsRest) {
    PullPinLevel level;
    Pin* pin = level.AddPin("Pin", {0, 0}, {3, 0});
    level.Begin();
    const auto press = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    pin->OnPointerDown(&press);
    // The finger goes 2 units against the pull direction; the pin must hold at its rest and not
    // follow to -2.
    const auto back = PullPinLevel::Pointer({0, 0, 0}, {-2, 0, 0});
    pin->OnDrag(&back);
    level.Step(3);
    EXPECT_FLOAT_EQ(X(pin), 0);
    EXPECT_EQ(pin->state, STATE::ACTIVE);
}

TEST(PinTest, ALockedPinShakesOnceAndUnlocksWhenTheBlockingElevatorHasMoved) {
    PullPinLevel level;
    Pin* pin = level.AddPin("Pin", {0, 0}, {3, 0});
    // The blocker stands just beyond the pin's end at x 3 and moves up by 3 when pulled, which
    // clears the way.
    Pin* blocker = level.AddPin("Blocker", {3.5f, 0}, {3.5f, 3});
    level.Begin();
    ASSERT_EQ(pin->state, STATE::LOCKED);
    ASSERT_EQ(blocker->state, STATE::ACTIVE);

    // Counted as a difference, so requests made while the level started do not matter.
    const int errorsBefore = HapticFeedback::Of(level.world).RequestCount(UIFeedbackType::Error);
    const auto press = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    pin->OnPointerDown(&press);
    EXPECT_TRUE(pin->shaking.IsRunning());
    level.Step(3);
    pin->OnPointerDown(&press);  // a second shake would start from an offset knot and never restore it
    pin->OnClick(&press);
    pin->OnDrag(&press);
    // Four calls reach the locked pin and two of them ask for an error pulse. The second press
    // still gives its pulse although it starts no new shake.
    EXPECT_EQ(HapticFeedback::Of(level.world).RequestCount(UIFeedbackType::Error) - errorsBefore, 2);
    level.StepSeconds(0.4f);
    EXPECT_FALSE(pin->shaking.IsRunning());
    EXPECT_EQ(pin->knot->LocalPosition(), glm::vec3(0));
    EXPECT_FLOAT_EQ(X(pin), 0) << "a locked pin ignores clicks and drags";

    blocker->knot->SetLocalPosition({0.7f, 0, 0});  // the head at the end the player pulls
    blocker->OnClick(&press);
    level.StepSeconds(blocker->MOVE_TIMER + 0.1f);
    EXPECT_EQ(blocker->state, STATE::ACTIVE) << "an elevator becomes pullable again at its far end";
    EXPECT_EQ(blocker->knot->LocalPosition(), glm::vec3(-0.7f, 0, 0)) << "its head crossed to the end pulled next";
    // The far end has become the elevator's rest, so the next click takes it back down.
    EXPECT_EQ(blocker->defaultPos, glm::vec3(3.5f, 3, 0));
    EXPECT_EQ(level.game->pulledNumber, 1);
    EXPECT_EQ(pin->state, STATE::ACTIVE) << "the arrival re-evaluated the lock";

    blocker->OnClick(&press);
    level.StepSeconds(blocker->MOVE_TIMER + 0.1f);
    EXPECT_EQ(blocker->GetNode()->Position(), glm::vec3(3.5f, 0, 0)) << "pulled back to its first rest";
    EXPECT_EQ(blocker->knot->LocalPosition(), glm::vec3(0.7f, 0, 0));
    EXPECT_EQ(level.game->pulledNumber, 2);
    // The blocker is in the way once more, so the lock is worked out again on each arrival and can
    // close as well as open.
    EXPECT_EQ(pin->state, STATE::LOCKED);
}

TEST(PinTest, APinBlockedSinceTheLastLockUpdateStaysWhereReleasedAndBumpsBackWhenClicked) {
    PullPinLevel level;
    Pin* pin = level.AddPin("Pin", {0, 0}, {3, 0});
    pin->blockedDistance = 0.4f;
    // At height 10 the blocker is out of the pin's way while the level begins, so the pin starts
    // ACTIVE.
    Pin* blocker = level.AddPin("Blocker", {3.5f, 10}, {3.5f, 13});
    level.Begin();
    ASSERT_EQ(pin->state, STATE::ACTIVE);
    // Setting the position directly is no elevator arrival, so no lock update follows. The pin is
    // still ACTIVE although its way is blocked, and must find that out when it is used.
    blocker->GetNode()->SetPosition({3.5f, 0, 0});

    const auto press = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    pin->OnPointerDown(&press);
    const auto drag = PullPinLevel::Pointer({0, 0, 0}, {0.3f, 0, 0});
    pin->OnDrag(&drag);
    level.Step();
    pin->OnPointerUp(&drag);
    level.Step(5);
    EXPECT_EQ(pin->state, STATE::ACTIVE);
    EXPECT_NEAR(X(pin), 0.3f, 1e-4f);

    pin->OnClick(&press);
    EXPECT_EQ(pin->state, STATE::GO_BACK);
    // The bump is set within the click, before a step has run. It is measured from the rest at 0
    // by blockedDistance, not added to the 0.3 the pin was dragged to.
    EXPECT_FLOAT_EQ(X(pin), 0.4f) << "the bump";
    level.StepSeconds(Pin::GOBACK_TIMER + 0.06f);
    EXPECT_EQ(pin->state, STATE::ACTIVE);
    // The pin ends at its rest, not at the 0.3 where it was released before the click.
    EXPECT_NEAR(X(pin), 0, 1e-5f);
}

class PinContactTest : public testing::TestWithParam<bool> {};

TEST_P(PinContactTest, ARunningPinThatStrikesAnotherSlidesBackUnlessItMayOverlap) {
    const bool canOverlap = GetParam();
    PullPinLevel level;
    Pin* pin = level.AddPin("Pin", {0, 0}, {3, 0});
    pin->canOverlap = canOverlap;
    pin->IsElevator = false;
    level.AddPin("Other", {3.5f, 0.15f}, {3.5f, 5});  // overlaps the pin's band, not its rays
    level.Begin();
    ASSERT_EQ(pin->state, STATE::ACTIVE);

    const auto tap = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    pin->OnPointerDown(&tap);
    pin->OnPointerUp(&tap);
    ASSERT_EQ(pin->state, STATE::RUNNING) << "a tap on a free pin pulls it";
    // Long enough for a whole pull followed by a whole slide back, so both outcomes have settled
    // when they are checked.
    level.StepSeconds(pin->MOVE_TIMER + Pin::GOBACK_TIMER + 0.2f);
    if (canOverlap) {
        EXPECT_EQ(pin->state, STATE::DONE);
        EXPECT_FLOAT_EQ(X(pin), 3);
    } else {
        EXPECT_EQ(pin->state, STATE::ACTIVE);
        EXPECT_NEAR(X(pin), 0, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Overlap, PinContactTest, testing::Bool());

struct BadPinCase {
    // The text expected in the log right after the pin's node name.
    const char* fault;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*spoil)(Pin&);
};

class BadPinTest : public testing::TestWithParam<BadPinCase> {};

TEST_P(BadPinTest, BadLevelDataIsLoggedWithTheNodeAndThePinStaysStill) {
    PullPinLevel level;
    Pin* pin = level.AddPin("Plank7", {0, 0}, {3, 0});
    // The damage is done before Begin, where the pin's data is checked.
    GetParam().spoil(*pin);
    CapturedLog log;
    level.Begin();
    EXPECT_TRUE(log.Contains(std::string("Pin \"Plank7\": ") + GetParam().fault)) << GetParam().fault;
    EXPECT_EQ(pin->state, STATE::NONE);
    const auto tap = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    pin->OnClick(&tap);
    // The click must have no delayed effect either: a pin in state NONE does not start to move
    // later.
    level.Step(40);
    EXPECT_FLOAT_EQ(X(pin), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadPinTest,
    testing::Values(BadPinCase{"startPin has no child", [](Pin& p) { engine::Destroy(p.startPin->Child(0)); }},
                    BadPinCase{"MOVE_TIMER must be above 0", [](Pin& p) { p.MOVE_TIMER = 0; }},
                    BadPinCase{"targetPoint is at the pin itself",
                               [](Pin& p) { p.targetPoint->SetPosition(p.GetNode()->Position()); }}));

TEST(PinTest, ACavePinIsLockedByAPinInFrontOfOneOfItsPlatformEnds) {
    PullPinLevel level;
    auto* cave = level.AddPin<CavePin>("Cave", {0, 0}, {0, 3});  // pulled upward
    engine::Node* node = cave->GetNode();
    cave->lLeftEnd = node->CreateChild("LowerLeft");
    cave->lLeftEnd->SetLocalPosition({-3, 0, 0});
    // This pin is 3 to the left of the cave pin's centre, right above the added platform end. It
    // blocks the upward travel of that end and not of the middle.
    level.AddPin("Roof", {-3, 2}, {-6, 2});
    level.Begin();
    EXPECT_EQ(cave->state, STATE::LOCKED);
    cave->lLeftEnd = nullptr;
    // Nothing has arrived to cause a new lock check, so the test asks for one after taking the
    // platform end away.
    cave->TriggerUnlocked();
    EXPECT_EQ(cave->state, STATE::ACTIVE) << "the plain pin's own band is free";
}

TEST(MirrorPinTest, SlidesAlongItsAxisUpToLengthWithABigTouchBoxOnlyWhileHeld) {
    PullPinLevel level;
    engine::Node* node = level.Box("Mirror", {0, 0}, {1, 0.5f}, "Default");
    engine::Node* display = node->CreateChild("Display");
    auto* mirror = node->AddComponent<MirrorPin>();
    mirror->display = display;
    mirror->col2D = node->GetComponent<engine::BoxCollider2D>();
    mirror->length = 1;
    // It reads the box's size into saveSize, so it has to run after col2D is set and before the
    // first touch enlarges the box.
    mirror->OnCreate();  // as the scene loader does once the fields are set
    ASSERT_EQ(mirror->saveSize, glm::vec2(1, 0.5f));

    const auto second = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0}, 1);
    mirror->OnPointerDown(&second);
    EXPECT_FALSE(mirror->isTouchDown) << "only the primary pointer";

    const auto press = PullPinLevel::Pointer({0, 0.2f, 0}, {0, 0.2f, 0});
    mirror->OnPointerDown(&press);
    // The large box keeps the finger on the mirror while it is dragged; the release must restore
    // the saved size or the mirror would go on catching touches meant for others.
    EXPECT_EQ(mirror->col2D->size, glm::vec2(50, 50));
    // The finger moves by 0.7 sideways and 0.4 up, and the display rises by 0.4: the height
    // follows the upward part alone.
    const auto drag = PullPinLevel::Pointer({0, 0.2f, 0}, {0.7f, 0.6f, 0});
    mirror->OnDrag(&drag);
    EXPECT_NEAR(display->LocalPosition().y, 0.4f, 1e-5f);
    // An upward drag of 4.8 is cut to the mirror's length of 1.
    const auto far = PullPinLevel::Pointer({0, 0.2f, 0}, {0, 5, 0});
    mirror->OnDrag(&far);
    EXPECT_NEAR(glm::length(display->LocalPosition()), 1, 1e-5f);
    mirror->OnPointerUp(&far);
    EXPECT_EQ(mirror->col2D->size, glm::vec2(1, 0.5f));
    EXPECT_FALSE(mirror->isTouchDown);
}

}  // namespace
