// The stealth levels' route files: what a well-formed file gives, and faults that name the file and the
// field.
#include <gtest/gtest.h>

#include "engine/data/AssetStore.h"
#include "games/ringboy/bot/RouteSolution.h"

using RingBoyGame::RouteSolution;

TEST(RouteSolution, ReadsPointsWithTheirWaits) {
    std::string error;
    // Parse works on the text alone; the path is passed in to name the file in faults.
    auto solution = RouteSolution::Parse(R"({"route": [{"to": [4.5, 3]}, {"to": [1, 9.25], "waitSeconds": 1.5}]})",
                                         "Bots/Test.json", error);
    ASSERT_NE(solution, nullptr) << error;
    ASSERT_EQ(solution->route.size(), 2u);
    EXPECT_EQ(solution->route[0].to, glm::vec2(4.5f, 3));
    // A step without waitSeconds gets no wait.
    EXPECT_EQ(solution->route[0].waitSeconds, 0);
    EXPECT_EQ(solution->route[1].to, glm::vec2(1, 9.25f));
    EXPECT_FLOAT_EQ(solution->route[1].waitSeconds, 1.5f);
}

// Each row breaks one rule, and the fault gives the path to the field with steps counted from 0: a
// good first step followed by a bad one is reported as route[1].
TEST(RouteSolution, FaultsNameTheFileAndTheField) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"[", "Bots/Test.json: malformed JSON"},
        {R"({"steps": []})", "Bots/Test.json: steps: unknown field"},
        {R"({"route": []})", "Bots/Test.json: route: expected a list of at least one step"},
        {R"({"route": [{"to": [1]}]})", "Bots/Test.json: route[0].to: expected a floor point [x, z]"},
        {R"({"route": [{"to": [1, 2]}, {"to": ["a", 2]}]})", "Bots/Test.json: route[1].to: expected a floor point [x, z]"},
        {R"({"route": [{"to": [1, 2], "waitSeconds": -1}]})",
         "Bots/Test.json: route[0].waitSeconds: expected seconds from 0 to 60"},
        {R"({"route": [{"to": [1, 2], "wait": 1}]})", "Bots/Test.json: route[0].wait: unknown field"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message left by the row before cannot match.
        std::string error;
        EXPECT_EQ(RouteSolution::Parse(c.text, "Bots/Test.json", error), nullptr) << c.text;
        // The whole text is compared, so rewording a fault in the parser means changing its row
        // here.
        EXPECT_EQ(error, c.fault) << c.text;
    }
}

// Loads the real data files, and checks only that they parse, not that a route wins its level.
// EXPECT lets the loop go on, so every faulty file is reported in one run.
TEST(RouteSolution, EveryStealthLevelHasOne) {
    engine::AssetStore store(GAME_DATA_DIR);
    for (const char* level : {"RingBoy01", "RingBoy02", "RingBoy03"}) {
        std::string error;
        EXPECT_NE(store.Load<RouteSolution>(std::string("Bots/") + level, &error), nullptr) << error;
    }
}
