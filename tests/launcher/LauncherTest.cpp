// The launcher as a player's machine runs it: the game binary in a child process, headless, on a
// scratch save folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "economy/money/MetaController.h"
#include "engine/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/level/GameApplication.h"
#include "support/ScratchFolder.h"
#include "GameProcess.h"

namespace {

using Hash = GameApplication::LevelHash;
using Clock = GameProcess::Clock;

// The levels the game ships, which a fresh save plays.
size_t ShippedLevels() {
    engine::World world;
    engine::SceneManager scenes(world, GAME_DATA_DIR);
    return scenes.ScenesInBuild().size() - 1;  // the first is the application scene
}

// Reads the progress file by hand instead of through the game's own reader. A file that is missing
// or shorter than four bytes gives an empty set, so a caller may poll before the first save
// exists.
std::set<Hash> Completed(const std::filesystem::path& saves) {
    std::string bytes;
    std::set<Hash> hashes;
    if (!platform::ReadFileBytes(saves / "game.bin", bytes, nullptr) || bytes.size() < 4) return hashes;
    // The first four bytes are skipped, then each 16-byte record is one hash, low half first. A
    // 36-byte file has records at 4 and 20, so two hashes; a trailing partial record is ignored.
    for (size_t at = 4; at + 16 <= bytes.size(); at += 16) {
        Hash h;
        std::memcpy(&h.low, bytes.data() + at, 8);  // little-endian on this machine, as written
        std::memcpy(&h.high, bytes.data() + at + 8, 8);
        hashes.insert(h);
    }
    return hashes;
}

}  // namespace

TEST(Launcher, AKillStraightAfterAWinKeepsTheWinAndTheMoney) {
    ScratchFolder folder;
    const std::filesystem::path saves = folder.Path() / "saves";
    {
        // The inner block destroys this process object before another game is started on the same
        // save folder.
        GameProcess game(folder.Path(), saves.string());
        // The second win: the first one's payout has been made, the second one's not yet.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        // Progress is watched from outside through the save file, so the kill lands within moments
        // of the second record appearing. The loop also ends when the game exits or the minute is
        // up, which is why the count is asserted again after the kill.
        while (Completed(saves).size() < 2 && game.Running() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        game.Kill();
        ASSERT_GE(Completed(saves).size(), 2u) << game.Err();
    }
    const std::set<Hash> won = Completed(saves);
    EXPECT_TRUE(won.count(Hash::Of("Sample")));
    EXPECT_TRUE(won.count(Hash::Of("PullPin01")));
    // A missing amount reads as -1, which fails the check below.
    const int32_t money = platform::FilePreferenceStore(saves / "prefs.json").GetInt(MetaController::SAVE_MONEY, -1);
    EXPECT_GE(money, 10000) << "the first win's payout";

    GameProcess again(folder.Path(), saves.string());
    ASSERT_EQ(again.Wait(), 0) << again.Err();
    const std::string out = again.Out();
    const size_t levels = ShippedLevels();
    // The two wins come off the count: with 19 shipped levels the restarted game must announce 17.
    EXPECT_NE(out.find(std::to_string(levels - 2) + " level(s) to play"), std::string::npos) << out;
    EXPECT_EQ(out.find(" Sample "), std::string::npos) << "won levels are not played again:\n" << out;
    // Sample and PullPin01 took numbers 1 and 2, so the first level played after the restart is
    // number 3.
    EXPECT_NE(out.find("  3  PullPin02 "), std::string::npos) << "the numbers go on:\n" << out;
    EXPECT_EQ(Completed(saves).size(), levels);
    EXPECT_GT(platform::FilePreferenceStore(saves / "prefs.json").GetInt(MetaController::SAVE_MONEY, -1), money);
}

TEST(Launcher, TheAutoplayPrintsTheSameForTheSameSeed) {
    ScratchFolder folder;
    std::string outputs[2];
    // Each run gets its own fresh save folder; on a shared one the second run would start from the
    // first one's progress and print something else.
    for (int run = 0; run < 2; ++run) {
        GameProcess game(folder.Path(), (folder.Path() / ("saves" + std::to_string(run))).string());
        ASSERT_EQ(game.Wait(), 0) << game.Err();
        outputs[run] = game.Out();
        // Without any newline, npos + 1 is 0 and nothing is erased.
        outputs[run].erase(0, outputs[run].find('\n') + 1);  // the first line names the save folder
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    const std::string all = std::to_string(ShippedLevels());
    EXPECT_NE(outputs[0].find("played " + all + " level(s): " + all + " won by their bots"), std::string::npos)
        << outputs[0];
}

TEST(Launcher, ASaveThatFailsIsAnErrorNotProgressKept) {
    ScratchFolder folder;
    const std::filesystem::path notAFolder = folder.Path() / "file";
    // A regular file where the parent folder should be makes creating the save folder fail
    // whatever rights the user running the tests has. The temporary stream closes at the end of
    // this statement, before the game starts.
    std::ofstream(notAFolder) << "in the way";
    GameProcess game(folder.Path(), (notAFolder / "saves").string());
    EXPECT_EQ(game.Wait(), 1);
    EXPECT_NE(game.Err().find("saving failed"), std::string::npos) << game.Err();
}

TEST(Launcher, ConsoleCommandsRunAfterTheBootAndPrintTheirAnswers) {
    ScratchFolder folder;
    GameProcess game(folder.Path(), (folder.Path() / "saves").string(),
                     {"--level", "Sample", "--console", "whoami; fly; next now; help whoami"});
    // The unknown command and the surplus argument are answered in the output; neither makes the
    // run exit with an error.
    ASSERT_EQ(game.Wait(), 0) << game.Err();
    const std::string out = game.Out();
    for (const char* line : {"console: > whoami\nconsole: Sample\n", "console: Unknown command \"fly\"",
                             "console: next takes no arguments, not 1", "console: whoami (no arguments): Get current level's name"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in:\n" << out;
    EXPECT_LT(out.find("console: > whoami"), out.find("played ")) << "during the run, before its summary";
}
