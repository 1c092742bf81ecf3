#pragma once
// One run of the game binary in a child process, headless, on a given save folder; its standard output
// and error go to files of a scratch folder. A run still going when the object goes is killed. The
// binary is the one built beside the tests, or the one the environment variable GAME_BINARY names.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.h"

extern char** environ;

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    GameProcess(const std::filesystem::path& folder, const std::string& saves, std::vector<std::string> extra = {})
        : out(folder / ("out" + std::to_string(++runs) + ".txt")), err(folder / ("err" + std::to_string(runs) + ".txt")) {
        const char* chosen = std::getenv("GAME_BINARY");
        const std::string binary = chosen && *chosen ? chosen : GAME_BINARY;
        std::vector<std::string> args = {binary, "--headless", "--save", saves};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0) << binary;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid > 0 && !exited) Kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The exit code; -1 when it did not end within `limitSeconds` (it is then killed) or ended by a
    // signal.
    int Wait(double limitSeconds = 60) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(limitSeconds);
        while (Clock::now() < deadline) {
            if (Reap(WNOHANG)) return ExitCode();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Kill();
        return -1;
    }
    void Kill() {
        if (exited) return;
        kill(pid, SIGKILL);
        Reap(0);
    }
    bool Running() { return !exited && !Reap(WNOHANG); }
    // After the run ended: its exit code, -1 when a signal ended it.
    int ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    std::string Out() const { return Read(out); }
    std::string Err() const { return Read(err); }

private:
    bool Reap(int options) {
        if (waitpid(pid, &status, options) != pid) return false;
        exited = true;
        return true;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::string text;
        platform::ReadFileBytes(file, text, nullptr);
        return text;
    }
    inline static int runs = 0;
    std::filesystem::path out, err;
    pid_t pid = -1;
    int status = 0;
    bool exited = false;
};
