// The debug console: its line splitting and registry alone, then its commands in the whole game
// booted offline from data/, in debug mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/gift/GiftView.h"
#include "economy/results/ResultView.h"
#include "engine/camera/Screen.h"
#include "platform/console/CommandLine.h"
#include "platform/console/Console.h"
#include "shell/GameRig.h"
#include "shell/debug/DebugView.h"
#include "shell/debug/ScreenRatio.h"
#include "shell/view/UIManager.h"

namespace {

// Tests the debug console from the text of a line up to its effect on a running game. The splitter
// and the screen ratio arithmetic are tested alone; the other tests boot the game offline to its
// first level, turn debug mode on and send lines through Run, which returns what the console
// answered. Commands that change the level win the current one, so the tests call GoOn afterwards
// to pass the gift box and the results screen before they look at the level being played.
std::vector<std::vector<std::string>> Words(const std::string& line) {
    std::vector<std::vector<std::string>> out;
    for (const platform::CommandWords& command : platform::SplitCommandLine(line)) out.push_back(command.words);
    return out;
}

// The rig is a member, so each test boots a game of its own and no win or saved level carries over
// from another test.
struct Debug : ::testing::Test {
    GameRig rig;
    platform::Console* console = nullptr;

    void SetUp() override {
        ASSERT_TRUE(rig.UntilLevelBegun(1)) << "the game boots to its first level";
        rig.App()->EnableDebugMode();
        // Fetched after debug mode is on; a null console stops the test here instead of in the
        // first Run.
        console = rig.App()->terminal.Get();
        ASSERT_NE(console, nullptr);
    }
    // Runs a console line; returns what the console answered (one entry a line).
    std::string Run(const std::string& line) {
        // The revision marks the end of the log before the command, so older entries stay out of
        // the answer. The echoed input line is skipped in the loop below.
        const uint64_t from = console->Log().Revision();
        console->Execute(line);
        std::string answer;
        for (const platform::ConsoleEntry& entry : console->Log().Entries(from))
            if (entry.type != platform::ConsoleEntryType::INPUT) answer += entry.message + "\n";
        return answer;
    }
    // Looks the view up anew on each call and gives null while it is not showing, so it can be
    // polled inside Until.
    ResultView* Results() {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->GetActiveView<ResultView>(UILayer::FOREGROUND) : nullptr;
    }
    // After a win: through the results screen to the next level's start. In debug mode every win
    // fills the gift bar, so the gift box comes over the results first; it is refused.
    void GoOn() {
        // Taken before leaving the results, because LevelsBegun counts from the start of the game
        // and the wait below needs one more than now.
        const int begun = rig.Host()->LevelsBegun();
        ASSERT_TRUE(rig.Until([&] { return Results() && Results()->nextButton->IsInteractable(); }, 20));
        // The double offer has to be showing before the gift box is waited for.
        ASSERT_TRUE(rig.Until([&] { return Results()->objRvDoubleOffer->ActiveSelf(); }, 10));
        auto gift = [] { return UIManager::Instance()->GetActiveView<GiftView>(UILayer::FOREGROUND); };
        ASSERT_TRUE(rig.Until([&] { return gift() && !gift()->IsInAnimation(); }, 5));
        gift()->OnClose();
        // Next is clicked only once the gift box has gone and the UI is ready again.
        ASSERT_TRUE(rig.Until([&] { return UIManager::Instance()->IsReady() && !gift(); }, 5));
        Results()->OnNextClicked();
        ASSERT_TRUE(rig.UntilLevelBegun(begun + 1, 20));
        // Without this wait, a following GoOn could find the old results screen and click its
        // button.
        ASSERT_TRUE(rig.Until([&] { return Results() == nullptr; }, 5)) << "the results screen has gone";
    }
    const std::string& Playing() { return rig.Host()->levelName; }
};

}  // namespace

TEST(CommandLine, SplitsCommandsAtSemicolonsAndWordsAtBlanksKeepingQuotedText) {
    using W = std::vector<std::vector<std::string>>;
    EXPECT_EQ(Words("goto PullPin05 12; whoami"), (W{{"goto", "PullPin05", "12"}, {"whoami"}}));
    EXPECT_EQ(Words("  next ;; ;prev  "), (W{{"next"}, {"prev"}})) << "empty commands are left out";
    EXPECT_EQ(Words(R"(goto "a b;c" 3)"), (W{{"goto", "a b;c", "3"}}));
    // Quotes make an empty word count as an argument, where blanks alone would give none.
    EXPECT_EQ(Words(R"(goto "")"), (W{{"goto", ""}}));
    EXPECT_TRUE(Words("").empty());
    // Words drops the unclosedQuote flag, so this case calls the splitter directly.
    const auto open = platform::SplitCommandLine(R"(goto "Pull; reset)");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0].unclosedQuote) << "an open quote swallows the rest, which then runs nothing";
}

TEST_F(Debug, EveryCommandIsRegisteredWithItsArgumentsAndHelp) {
    struct Expected {
        const char* name;
        int min, max;
        const char* help;
    } expected[] = {
        {"goto", 1, 2, "Go to level"},          {"next", 0, 0, "Go to next level"},
        {"prev", 0, 0, "Go to previous level"}, {"reset", 0, 0, "Reset game"},
        {"clear_save", 0, 0, "Clear save"},     {"whoami", 0, 0, "Get current level's name"},
        {"set_res", 2, 2, "Set resolution"},    {"reset_res", 0, 0, "Reset resolution"},
        {"hide_hud", 0, 0, "Hide HUD"},         {"show_hud", 0, 0, "Show HUD"},
        {"show_mediation", 0, 0, "Show mediation"},
    };
    const auto& commands = console->Commands();
    // Further commands may follow these eleven, but these have to come first and in this order.
    ASSERT_GE(commands.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(commands[i].name, expected[i].name) << "in this order";
        EXPECT_EQ(commands[i].minArgs, expected[i].min) << expected[i].name;
        EXPECT_EQ(commands[i].maxArgs, expected[i].max) << expected[i].name;
        EXPECT_EQ(commands[i].help, expected[i].help);
    }
    // The existing command is "goto", so names that differ only in case count as the same.
    EXPECT_FALSE(console->RegisterCommand("GOTO", 0, 0, "again", [](const auto&) {})) << "names are unique";
    EXPECT_EQ(Run("whoami"), "Sample\n");
}

TEST_F(Debug, UnknownCommandsAndWrongArgumentCountsAnswerWithHelpAndRunNothing) {
    struct Case {
        const char* line;
        const char* answers;
    } cases[] = {
        {"fly", "Unknown command \"fly\""},
        {"goto", "goto (1 to 2 arguments): Go to level"},
        {"goto PullPin05 1 2", "goto (1 to 2 arguments): Go to level"},
        {"set_res 9", "set_res (2 arguments): Set resolution"},
        {"next now", "next (no arguments): Go to next level"},
        {"goto Nowhere", "the game has no level \"Nowhere\""},
        {"goto PullPin05 twelve", "\"twelve\" is not a whole number"},
        {"set_res 9 0", "numbers above 0"},
        {"set_res nine 16", "numbers above 0"},
        {R"(goto "PullPin05; reset)", "A quote is not closed"},
    };
    for (const Case& c : cases) {
        const std::string answer = Run(c.line);
        // Looks for the text anywhere in the answer, so an answer may say more than the table
        // lists.
        EXPECT_NE(answer.find(c.answers), std::string::npos) << c.line << " answered:\n" << answer;
    }
    // Gives a command that was wrongly accepted a few frames to take effect before the level is
    // checked.
    rig.Frames(5);
    EXPECT_EQ(Playing(), "Sample") << "none of them ended the level";
    EXPECT_EQ(rig.Game()->runState, BaseGame::BaseGame::RunState::RUNNING);
    EXPECT_FALSE(rig.App()->IsAtTestLevel());
}

TEST_F(Debug, GotoWinsThisLevelPlaysTheChosenOneWithItsNumberThenGoesOn) {
    Run("goto PullPin05 12");
    EXPECT_TRUE(rig.Game()->HasEnd()) << "the level is won at once";
    GoOn();
    EXPECT_EQ(Playing(), "PullPin05");
    // The second argument of goto sets the number, whatever the level's place in the list.
    EXPECT_EQ(rig.App()->GetLevelNumber(), 12);
    EXPECT_EQ(Run("whoami"), "PullPin05\n");
    // Won directly, without a command, to show that leaving a test level leads back to the
    // sequence. Sample was won by the jump, so PullPin01 is next.
    rig.Game()->SetWin();
    GoOn();
    EXPECT_FALSE(rig.App()->IsAtTestLevel()) << "the test level is over";
    EXPECT_EQ(Playing(), "PullPin01") << "the sequence goes on after the level won before the jump";
}

TEST_F(Debug, NextPrevResetAndClearSaveMoveThroughTheSequence) {
    EXPECT_NE(Run("prev").find("first level"), std::string::npos) << "nothing before the first";
    EXPECT_FALSE(rig.Game()->HasEnd());
    // The command wins the level, so after two rounds Sample and PullPin01 are saved as won and
    // PullPin02 is being played.
    Run("next");
    GoOn();
    EXPECT_EQ(Playing(), "PullPin01");
    Run("next");
    GoOn();
    EXPECT_EQ(Playing(), "PullPin02");

    // A play order without the two levels won, as the next start would build it: PullPin02 is the
    // first level not yet completed, at list index 2. clear_save keeps it and counts it from there.
    rig.App()->GenerateLevelList(rig.App()->levelList);
    // The list now leaves out the two levels won, so PullPin02 is at index 0.
    ASSERT_EQ(rig.App()->levelIndexPos, 0);
    Run("clear_save");
    EXPECT_TRUE(rig.App()->savedLevelHashes.empty());
    // With no wins saved the list is whole again: Sample, PullPin01, PullPin02. The same level is
    // therefore at index 2 and its number, counted from 1, is 3.
    EXPECT_EQ(rig.App()->levelIndexPos, 2);
    EXPECT_EQ(rig.App()->GetLevelName(), "PullPin02");
    EXPECT_EQ(rig.App()->GetLevelNumber(), 3);
    EXPECT_FALSE(rig.Game()->HasEnd()) << "the level goes on";

    // Goes from index 2 to index 1, and also ends the current level, which is why GoOn follows.
    Run("prev");
    GoOn();
    EXPECT_EQ(Playing(), "PullPin01") << "one level back";

    Run("reset");
    // Checked before and after GoOn, since the win that ends the current level must not be saved
    // in between.
    EXPECT_TRUE(rig.App()->savedLevelHashes.empty());
    GoOn();
    EXPECT_EQ(Playing(), "Sample") << "reset starts from the first level";
    EXPECT_TRUE(rig.App()->savedLevelHashes.empty()) << "the level won by reset counts for nothing";
}

TEST(ScreenRatio, KeepsTheHeightForNarrowerRatiosAndTheWidthForWiderOnes) {
    struct Step {
        float w, h;
        glm::ivec2 screenNow;
        std::optional<glm::ivec2> size;
    } steps[] = {
        {9, 16, {1080, 2400}, glm::ivec2{1080, 1920}},  // wider than 0.45: the width stays
        {1, 3, {1080, 1920}, glm::ivec2{800, 2400}},    // narrower: the measured height stays
        {1080, 2400, {800, 2400}, glm::ivec2{1080, 2400}},  // the real ratio again gives it back
        {1080, 2400, {1080, 2400}, std::nullopt},       // ...and once back, nothing changes
    };
    ScreenRatio ratio;
    EXPECT_EQ(ratio.ResetResolution(), std::nullopt) << "nothing to reset before a first set_res";
    // The steps share one ScreenRatio and build on each other. 9:16 is 0.5625, above 0.45, so 1080
    // stays and the height is 1080 * 16 / 9 = 1920. 1:3 is below 0.45, so the width is 2400 / 3 =
    // 800, from the height measured first and not from the current 1920.
    for (const Step& s : steps) {
        EXPECT_EQ(ratio.SetResolution(s.w, s.h, s.screenNow), s.size) << s.w << ":" << s.h;
    }
    // Measured at the first call and kept, although later steps passed in other screen sizes.
    EXPECT_EQ(ratio.originalScreenRatio, 1080.0f / 2400.0f);
    ratio.SetResolution(3, 4, {1080, 2400});
    // Gives back the size measured first, not the one before the last change.
    EXPECT_EQ(ratio.ResetResolution(), (glm::ivec2{1080, 2400}));
    // After a reset, -1 stands for no debug ratio being set.
    EXPECT_EQ(ratio.debugScreenRatio, -1);
}

TEST_F(Debug, ResolutionAndHudCommandsChangeTheScreenAndTheHost) {
    auto* screen = rig.world.GetSystem<engine::Screen>();
    // Fixes the size before the first set_res, since the expected sizes are worked out from 1080 x
    // 2400.
    screen->SetSize(1080, 2400);
    EXPECT_NE(Run("reset_res").find("no other resolution"), std::string::npos);
    Run("set_res 9 16");
    EXPECT_EQ(glm::ivec2(screen->Width(), screen->Height()), glm::ivec2(1080, 1920));
    Run("set_res 1080 2400");
    EXPECT_EQ(glm::ivec2(screen->Width(), screen->Height()), glm::ivec2(1080, 2400));

    Run("hide_hud");
    EXPECT_EQ(rig.Host()->hudGroup->alpha, 0);
    Run("show_hud");
    EXPECT_EQ(rig.Host()->hudGroup->alpha, 1);
    EXPECT_NE(Run("show_mediation").find("Ad mediation"), std::string::npos) << "the stand-in's screen is a log line";
}

TEST_F(Debug, TheDebugViewShowsTheLogAndRunsItsCommandLine) {
    EXPECT_TRUE(rig.Host()->debugButton->ActiveSelf()) << "debug mode shows the host's debug button";
    rig.Host()->ShowDebugView();
    DebugView* view = nullptr;
    // The lambda stores the view as it tests it, so once the wait succeeds `view` is set.
    ASSERT_TRUE(rig.Until([&] { return (view = UIManager::Instance()->GetActiveView<DebugView>(UILayer::FOREGROUND)); }, 5));
    EXPECT_EQ(view->hud.Get(), rig.Host());
    EXPECT_FALSE(view->consolePanel->ActiveSelf());
    view->ToggleConsole();
    EXPECT_TRUE(view->consolePanel->ActiveSelf());
    view->commandInput->SetText("whoami");
    view->EnterCommand();
    EXPECT_EQ(view->commandInput->text, "");
    // The log labels are read after two frames, which gives the view time to show the new entry.
    rig.Frames(2);
    const engine::TextLabel& last = *view->logLines.back().Get();
    EXPECT_EQ(last.text, "Sample") << "the newest entry at the bottom";
    EXPECT_EQ(last.color, glm::vec4(0xB8 / 255.0f, 0xF2 / 255.0f, 0xB0 / 255.0f, 1)) << "in its type's colour";

    view->ToggleHUD();
    EXPECT_FALSE(rig.Host()->isHUDVisible);
    view->ToggleHUD();
    // Comes last because it wins the level, which the checks above need still running.
    view->ResetGame();
    EXPECT_TRUE(rig.Game()->HasEnd()) << "reset wins the level";
}
