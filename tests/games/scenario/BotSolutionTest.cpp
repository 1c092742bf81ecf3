// The bot's solution files: what a well-formed file gives, and faults that name the file and the field.
#include <gtest/gtest.h>

#include "engine/data/AssetStore.h"
#include "games/pullpin/bot/BotSolution.h"

using PullThePinGame::BotSolution;
using PullThePinGame::BotStep;

// The three steps take different ways through the parser: a pin alone becomes a tap with no wait,
// a drag gives its own wait, distance and frames, and a swipe is aimed by two points and has no
// pin.
TEST(BotSolution, ReadsStepsWithTheirDefaults) {
    std::string error;
    auto solution = BotSolution::Parse(
        R"({"steps": [{"pin": "Pins/Lift"},
                      {"pin": "Pins/Floor", "action": "drag", "waitSeconds": 0.75, "distance": 1.5, "frames": 4},
                      {"action": "swipe", "from": [-1, 2.5], "to": [1, 2], "waitSeconds": 0.5}]})",
        "Bots/Test.json", error);
    // Stops the test on a failed parse, since the lines below dereference solution; the parser's
    // own fault text is printed.
    ASSERT_NE(solution, nullptr) << error;
    ASSERT_EQ(solution->steps.size(), 3u);
    const BotStep& tap = solution->steps[0];
    EXPECT_EQ(tap.pin, "Pins/Lift");
    EXPECT_EQ(tap.action, BotStep::Action::TAP);
    EXPECT_EQ(tap.waitSeconds, 0);
    const BotStep& drag = solution->steps[1];
    EXPECT_EQ(drag.action, BotStep::Action::DRAG);
    EXPECT_FLOAT_EQ(drag.waitSeconds, 0.75f);
    EXPECT_FLOAT_EQ(drag.distance, 1.5f);
    EXPECT_EQ(drag.frames, 4);
    const BotStep& swipe = solution->steps[2];
    EXPECT_EQ(swipe.action, BotStep::Action::SWIPE);
    EXPECT_TRUE(swipe.pin.empty());
    EXPECT_EQ(swipe.from, glm::vec2(-1, 2.5f));
    EXPECT_EQ(swipe.to, glm::vec2(1, 2));
    // The swipe's text gives no frames, so this 10 is the default, while the drag's 4 above shows
    // that a given value replaces it.
    EXPECT_EQ(swipe.frames, 10);
}

// Each text must give no solution and exactly the fault text beside it, so the order of the faults
// and the newlines between them count too. Parsing goes on after a fault: the last case collects
// three faults from step 0 and two from step 2, and the good step 1 between them adds none. The
// frames value 10000000000 does not fit in 32 bits and must give the same range fault as 0.
TEST(BotSolution, FaultsNameTheFileAndTheField) {
    const struct {
        const char* text;
        // The whole error text, one line for each fault, with no newline after the last.
        const char* fault;
    } cases[] = {
        {"{", "Bots/Test.json: malformed JSON"},
        {R"({"step": []})", "Bots/Test.json: step: unknown field\nBots/Test.json: steps: expected a list of steps"},
        {R"({"steps": {}})", "Bots/Test.json: steps: expected a list of steps"},
        {R"({"steps": [{"action": "tap"}]})", "Bots/Test.json: steps[0].pin: expected the path of a pin node"},
        {R"({"steps": [{"pin": "P", "action": "pull"}]})",
         "Bots/Test.json: steps[0].action: expected \"tap\", \"drag\" or \"swipe\""},
        {R"({"steps": [{"action": "swipe", "to": [1, 2]}]})", "Bots/Test.json: steps[0].from: expected a world point [x, y]"},
        {R"({"steps": [{"action": "swipe", "from": [0, 0], "to": [1, "2"]}]})",
         "Bots/Test.json: steps[0].to: expected a world point [x, y]"},
        {R"({"steps": [{"action": "swipe", "from": [0, 0], "to": [1, 2], "pin": "P"}]})",
         "Bots/Test.json: steps[0].pin: unknown field of a swipe"},
        {R"({"steps": [{"pin": "P"}, {"pin": "P", "waitSeconds": -1}]})",
         "Bots/Test.json: steps[1].waitSeconds: expected a number, 0 or more"},
        {R"({"steps": [{"pin": "P", "frames": 0}]})",
         "Bots/Test.json: steps[0].frames: expected a whole number from 1 to 3600"},
        {R"({"steps": [{"pin": "P", "frames": 10000000000}]})",
         "Bots/Test.json: steps[0].frames: expected a whole number from 1 to 3600"},
        {R"({"steps": [{"pin": "P", "wait": 1}]})", "Bots/Test.json: steps[0].wait: unknown field"},
        {R"({"steps": [{"action": "pull", "frames": 0}, {"pin": "P"}, {"pin": "", "distance": -2}]})",
         "Bots/Test.json: steps[0].action: expected \"tap\", \"drag\" or \"swipe\"\n"
         "Bots/Test.json: steps[0].pin: expected the path of a pin node\n"
         "Bots/Test.json: steps[0].frames: expected a whole number from 1 to 3600\n"
         "Bots/Test.json: steps[2].pin: expected the path of a pin node\n"
         "Bots/Test.json: steps[2].distance: expected a number, 0 or more"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(BotSolution::Parse(c.text, "Bots/Test.json", error), nullptr) << c.text;
        // The text is printed with the failure because the cases share these two checks and have
        // no names.
        EXPECT_EQ(error, c.fault) << c.text;
    }
}

// The level is asked for without its extension, and the fault must name it with .json added.
TEST(BotSolution, AMissingFileIsAFaultOfTheStore) {
    engine::AssetStore store(GAME_DATA_DIR);
    std::string error;
    EXPECT_EQ(store.Load<BotSolution>("Bots/NoSuchLevel", &error), nullptr);
    EXPECT_EQ(error, "Bots/NoSuchLevel.json: no such file");
}
