// The launcher as a player's machine runs it: the game binary in a child process, headless, on a
// scratch save folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace {

using Hash = GameApplication::LevelHash;
using Clock = std::chrono::steady_clock;

// One run of the game; its standard output and error go to files in `folder`.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& folder, const std::string& saves, std::vector<std::string> extra = {})
        : out(folder / ("out" + std::to_string(++runs) + ".txt")), err(folder / ("err" + std::to_string(runs) + ".txt")) {
        std::vector<std::string> args = {GAME_BINARY, "--headless", "--save", saves};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(posix_spawn(&pid, GAME_BINARY, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid > 0 && !exited) Kill();
    }
    // The exit code; -1 when it did not end within `limitSeconds` (it is then killed).
    int Wait(double limitSeconds = 60) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(limitSeconds);
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Kill();
        return -1;
    }
    void Kill() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        exited = true;
    }
    bool Running() {
        return !exited && waitpid(pid, nullptr, WNOHANG) == 0;
    }
    std::string Out() const { return Read(out); }
    std::string Err() const { return Read(err); }

private:
    static std::string Read(const std::filesystem::path& file) {
        std::string text;
        platform::ReadFileBytes(file, text, nullptr);
        return text;
    }
    inline static int runs = 0;
    std::filesystem::path out, err;
    pid_t pid = -1;
    bool exited = false;
};

// The levels the game ships, which a fresh save plays.
size_t ShippedLevels() {
    engine::World world;
    engine::SceneManager scenes(world, GAME_DATA_DIR);
    return scenes.ScenesInBuild().size() - 1;  // the first is the application scene
}

std::set<Hash> Completed(const std::filesystem::path& saves) {
    std::string bytes;
    std::set<Hash> hashes;
    if (!platform::ReadFileBytes(saves / "game.bin", bytes, nullptr) || bytes.size() < 4) return hashes;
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
        GameProcess game(folder.Path(), saves.string());
        // The second win: the first one's payout has been made, the second one's not yet.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (Completed(saves).size() < 2 && game.Running() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        game.Kill();
        ASSERT_GE(Completed(saves).size(), 2u) << game.Err();
    }
    const std::set<Hash> won = Completed(saves);
    EXPECT_TRUE(won.count(Hash::Of("Sample")));
    EXPECT_TRUE(won.count(Hash::Of("PullPin01")));
    const int32_t money = platform::FilePreferenceStore(saves / "prefs.json").GetInt(MetaController::SAVE_MONEY, -1);
    EXPECT_GE(money, 10000) << "the first win's payout";

    GameProcess again(folder.Path(), saves.string());
    ASSERT_EQ(again.Wait(), 0) << again.Err();
    const std::string out = again.Out();
    const size_t levels = ShippedLevels();
    EXPECT_NE(out.find(std::to_string(levels - 2) + " level(s) to play"), std::string::npos) << out;
    EXPECT_EQ(out.find(" Sample "), std::string::npos) << "won levels are not played again:\n" << out;
    EXPECT_NE(out.find("  3  PullPin02 "), std::string::npos) << "the numbers go on:\n" << out;
    EXPECT_EQ(Completed(saves).size(), levels);
    EXPECT_GT(platform::FilePreferenceStore(saves / "prefs.json").GetInt(MetaController::SAVE_MONEY, -1), money);
}

TEST(Launcher, TheAutoplayPrintsTheSameForTheSameSeed) {
    ScratchFolder folder;
    std::string outputs[2];
    for (int run = 0; run < 2; ++run) {
        GameProcess game(folder.Path(), (folder.Path() / ("saves" + std::to_string(run))).string());
        ASSERT_EQ(game.Wait(), 0) << game.Err();
        outputs[run] = game.Out();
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
    std::ofstream(notAFolder) << "in the way";
    GameProcess game(folder.Path(), (notAFolder / "saves").string());
    EXPECT_EQ(game.Wait(), 1);
    EXPECT_NE(game.Err().find("saving failed"), std::string::npos) << game.Err();
}

TEST(Launcher, ConsoleCommandsRunAfterTheBootAndPrintTheirAnswers) {
    ScratchFolder folder;
    GameProcess game(folder.Path(), (folder.Path() / "saves").string(),
                     {"--level", "Sample", "--console", "whoami; fly; next now; help whoami"});
    ASSERT_EQ(game.Wait(), 0) << game.Err();
    const std::string out = game.Out();
    for (const char* line : {"console: > whoami\nconsole: Sample\n", "console: Unknown command \"fly\"",
                             "console: next takes no arguments, not 1", "console: whoami (no arguments): Get current level's name"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in:\n" << out;
    EXPECT_LT(out.find("console: > whoami"), out.find("played ")) << "during the run, before its summary";
}
