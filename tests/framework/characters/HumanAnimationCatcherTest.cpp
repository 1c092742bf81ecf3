// The animation-event relay: each event reaches its own list, and calls to gone targets are skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/data/TypeRegistry.h"
#include "framework/characters/HumanAnimationCatcher.h"

namespace CharactersTest {
namespace {

TEST_F(CharacterFixture, EachAnimationEventCallsOnlyItsOwnList) {
    // Each pair holds the operation an animation event calls and the list it must fire. One name
    // cannot be derived from the other: OnReceiveItemEndEvent goes with ReceivingEndEvent, and
    // OnButtonPressedEvent with PressedButtonEvent.
    const std::vector<std::pair<const char*, const char*>> events{
        {"OnInfectedStandUpEvent", "InfectedStandUpEvent"}, {"OnSpittingEvent", "SpittingEvent"},
        {"OnAttackHitEvent", "AttackHitEvent"},             {"OnWinEndEvent", "WinEndEvent"},
        {"OnLoseEndEvent", "LoseEndEvent"},                 {"OnGiveItemEndEvent", "GiveItemEndEvent"},
        {"OnReceiveItemEndEvent", "ReceivingEndEvent"},     {"OnThrowEvent", "ThrowEvent"},
        {"OnPunchHitEvent", "PunchHitEvent"},               {"OnStartSlapping", "StartSlapEvent"},
        {"OnSlappingHit", "SlapHitEvent"},                  {"OnEndSlapping", "EndSlapEvent"},
        {"OnPickItemEvent", "PickItemEvent"},               {"OnWriteEndEvent", "WriteEndEvent"},
        {"OnDeadEndEvent", "DeadEndEvent"},                 {"OnCatchedEvent", "CatchedEvent"},
        {"OnButtonPressedEvent", "PressedButtonEvent"}};
    auto* catcher = scene->CreateNode("Human")->AddComponent<Characters::HumanAnimationCatcher>();
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("HumanAnimationCatcher");
    ASSERT_NE(type, nullptr);

    std::vector<std::string> heard;
    for (const auto& [operation, list] : events) {
        const engine::FieldInfo* field = type->FindField(list);
        ASSERT_NE(field, nullptr) << list;
        // The field's address comes without a type, so the cast is valid only because each listed
        // field is a PersistentCalls.
        auto* calls = static_cast<engine::PersistentCalls*>(field->address(catcher));
        // Every listener keeps its own copy of the list's name and writes to the shared log, so
        // the log tells which list was fired.
        calls->AddListener([&heard, name = std::string(list)](const engine::CallArg&) { heard.push_back(name); });
    }
    // Starts only after all lists have a listener; otherwise a call that reached a wrong list
    // could go unheard.
    for (const auto& [operation, list] : events) {
        heard.clear();
        const engine::OperationInfo* op = type->FindOperation(operation);
        ASSERT_NE(op, nullptr) << operation;
        EXPECT_TRUE(op->invoke(catcher, {}));
        // Comparing the whole log catches a list that stayed silent as well as a second list, or a
        // second call, that should not be there.
        EXPECT_EQ(heard, std::vector<std::string>{list}) << operation;
    }
}

TEST_F(CharacterFixture, AnEventWhoseTargetIsGoneSkipsIt) {
    auto* catcher = scene->CreateNode("Human")->AddComponent<Characters::HumanAnimationCatcher>();
    engine::Node* door = scene->CreateNode("Door");
    // A call as scene data would wire it: the event names a target and an operation, and the fixed
    // argument makes it SetActive(false) each time.
    engine::PersistentCall hide;
    hide.target = door;
    hide.operation = engine::TypeRegistry::Get().Find("Node")->FindOperation("SetActive");
    hide.hasFixedArg = true;
    hide.fixedArg = false;
    catcher->AttackHitEvent.calls.push_back(hide);
    int hits = 0;
    catcher->AttackHitEvent.AddListener([&hits](const engine::CallArg&) { ++hits; });

    catcher->OnAttackHitEvent();
    EXPECT_FALSE(door->ActiveSelf());
    // Destruction completes at the end of the frame, so the tick comes before the second event;
    // the stored call then has a target that is gone.
    engine::Destroy(door);
    world.Tick(FRAME);
    catcher->OnAttackHitEvent();
    // Nothing was added to this list, so firing it must leave the count at the two attack hits.
    catcher->OnWinEndEvent();
    EXPECT_EQ(hits, 2) << "the listener still hears the event; the unwired one does nothing";
}

}  // namespace
}  // namespace CharactersTest
