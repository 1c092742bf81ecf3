#pragma once
// The debug console: a registry of named commands, each with the number of arguments it takes and a
// line of help, and a log that holds the game's log lines (heard while the console is enabled), the
// commands entered and their answers. A line may hold several commands ("next; whoami").
//
// A command that is not known, or given too few or too many arguments, runs nothing: the console
// answers with the command's help (the list of commands for an unknown one). A command reports its
// own troubles with PrintError and its results with Print.
//
// Whoever shows the log subscribes to its changes; they are told on the main thread, once a frame at
// most, whichever thread logged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "platform/console/ConsoleLog.h"

namespace platform {

class Console : public engine::Component {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<void(const Arguments&)>;
    struct Command {
        std::string name;
        int minArgs = 0;
        int maxArgs = 0;
        std::string help;
        Handler run;
    };

    // False (and nothing registered, with an error log) for an empty name, a name already taken
    // (names are compared without regard to case), or counts that are negative or out of order.
    bool RegisterCommand(std::string name, int minArgs, int maxArgs, std::string help, Handler run);
    const Command* FindCommand(std::string_view name) const;
    const std::vector<Command>& Commands() const { return commands; }

    // Runs every command of the line in order, each echoed to the log first.
    void Execute(std::string_view line);
    void Print(std::string_view text) { log.Add(ConsoleEntryType::SHELL, text); }
    void PrintError(std::string_view text) { log.Add(ConsoleEntryType::SHELL_ERROR, text); }
    // "goto (1 to 2 arguments): Go to level"
    static std::string HelpLine(const Command& command);
    void PrintCommandList();

    const ConsoleLog& Log() const { return log; }
    // `changed` runs after a frame in which the log grew; the id removes it again.
    uint32_t SubscribeChanged(std::function<void()> changed);
    void UnsubscribeChanged(uint32_t id);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Run(const std::vector<std::string>& words);

    std::vector<Command> commands;
    ConsoleLog log;
    uint64_t logListener = 0;
    uint64_t toldRevision = 0;
    std::vector<std::pair<uint32_t, std::function<void()>>> changeSubscribers;
    uint32_t nextSubscriber = 1;
};

}  // namespace platform
