// What the player is shown of a toilet-roll run, on the real levels: the character waiting at the end
// cheers a won run and only a won run, the tutorial hand goes with the first release, and the roll's
// bubble answers a paper pickup with a happy face.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "RollScenario.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/Emoji.h"

using Characters::CharacterLook;
using Characters::FaceID;
using RollGame::GameState;

namespace {

// The face the look has put on its model's face slot.
const engine::Material* FaceShown(const CharacterLook& look) {
    return look.materials.at(static_cast<size_t>(look.FACE_INDEX)).Get();
}
const engine::Material* FaceMaterial(const CharacterLook& look, FaceID face) {
    return look.faceMaterials.at(static_cast<size_t>(face)).Get();
}

// Won by the bot (at once, or after the fly-off) the character is happy and cheers from the moment the
// run is over; lost, it keeps its normal face and waits. A level without the character plays the same.
TEST(RollEnd, TheWaitingCharacterCheersAWonRunOnly) {
    struct Case {
        const char* level;
        bool botPlays;
        bool withCharacter;
        RollScenario::RunState result;
    };
    const Case cases[] = {
        {"ToiletRoll_1", true, true, RollScenario::RunState::WIN},
        {"ToiletRoll_2", true, true, RollScenario::RunState::WIN},  // flies off the end
        {"ToiletRoll_1", false, true, RollScenario::RunState::LOSE},
        {"ToiletRoll_2", false, true, RollScenario::RunState::LOSE},
        {"ToiletRoll_1", true, false, RollScenario::RunState::WIN},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.level) + (c.botPlays ? " won" : " lost") + (c.withCharacter ? "" : " without a character");
        RollScenario run(c.level);
        ASSERT_TRUE(run.Ready());
        CharacterLook* look = run.game->_char.Get();
        engine::Animator* cheer = run.game->_charAnim.Get();
        ASSERT_NE(look, nullptr) << name;
        ASSERT_NE(cheer, nullptr) << name;
        EXPECT_EQ(FaceShown(*look), FaceMaterial(*look, FaceID::NORMAL)) << name;
        if (!c.withCharacter) {
            run.game->_char = nullptr;
            run.game->_charAnim = nullptr;
        }
        if (c.botPlays) ASSERT_TRUE(run.PlayLevelBot());
        else run.StartRolling();
        ASSERT_TRUE(run.SecondsUntil(30, [&] { return run.game->willLose; })) << name << ": the run is over";
        run.Frames(1);
        const bool cheers = c.botPlays && c.withCharacter;
        EXPECT_EQ(FaceShown(*look), FaceMaterial(*look, cheers ? FaceID::HAPPY : FaceID::NORMAL)) << name;
        EXPECT_EQ(cheer->IsInState("Cheer"), cheers) << name << ": in " << cheer->CurrentStateName();
        EXPECT_EQ(run.PlayUntilEnd(2), c.result) << name;
    }
}

// The hand slides sideways while the game waits, through a press, and is hidden by the release that
// starts the roll.
TEST(RollHint, TheTutorialHandSlidesUntilTheFirstRelease) {
    RollScenario run("ToiletRoll_2");
    ASSERT_TRUE(run.Ready());
    engine::Node* hand = run.game->objTutorial.Get();
    ASSERT_NE(hand, nullptr);
    const engine::Node* picture = run.NodeAt("TutorialHand/Hand");
    ASSERT_NE(picture, nullptr);
    float least = 0, most = 0;
    for (int i = 0; i < 90; ++i) {
        run.Frames(1);
        least = std::min(least, picture->LocalPosition().x);
        most = std::max(most, picture->LocalPosition().x);
    }
    EXPECT_LT(least, -0.5f) << "slides left";
    EXPECT_GT(most, 0.5f) << "and right";
    run.Finger().PressScreen({540, 600}).Wait(10).Release();
    run.Frames(5);
    EXPECT_TRUE(hand->ActiveSelf()) << "still shown while the finger is down";
    EXPECT_EQ(run.game->state, GameState::IDLE);
    run.Frames(10);
    EXPECT_EQ(run.game->state, GameState::MOVING);
    EXPECT_FALSE(hand->ActiveSelf());
}

// A paper taken on the road pops the roll's bubble with a happy face, which goes again when its
// animation is over.
TEST(RollBubble, APaperPickupShowsAHappyFace) {
    RollScenario run("ToiletRoll_1");
    ASSERT_TRUE(run.Ready());
    Characters::Emoji* bubble = run.Roll()._emoji.Get();
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->_sprireRender.Get(), nullptr);
    EXPECT_FALSE(bubble->isAnimation);
    const size_t papers = run.PapersLeft();
    ASSERT_TRUE(run.PlayLevelBot());
    ASSERT_TRUE(run.SecondsUntil(5, [&] { return run.PapersLeft() < papers; })) << "the first paper";
    EXPECT_TRUE(bubble->isAnimation);
    std::set<std::string> happy;
    for (const auto& face : bubble->_listHappy) happy.insert(face->Path());
    happy.insert(bubble->_listEmoji.at(static_cast<size_t>(Characters::EMOJISTATUS::GOOD))->Path());
    happy.insert(bubble->_listEmoji.at(static_cast<size_t>(Characters::EMOJISTATUS::HAPPY))->Path());
    const engine::Sprite* shown = bubble->_sprireRender->sprite.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(happy.contains(shown->Path())) << shown->Path();
    run.Seconds(0.4f);
    EXPECT_NEAR(bubble->GetNode()->LocalScale().x, 1, 0.05f) << "popped up";
    EXPECT_TRUE(run.SecondsUntil(1, [&] { return !bubble->isAnimation; })) << "gone again, before the next paper";
}

}  // namespace
