/*
 * Turns a typed line into handler calls and keeps the log that shows both the commands and their
 * answers. Execute splits the line, echoes each command and passes its words to Run, which looks
 * the name up, checks the argument count and calls the handler. The engine's log lines enter the
 * same log while the component is enabled. OnUpdate compares the log's revision with the last one
 * told and calls the subscribers when it has moved.
 */
#include "platform/console/Console.h"

#include <algorithm>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "platform/console/CommandLine.h"

namespace platform {

namespace {

// Limits 0 and 0 give "no arguments", 1 and 1 give "1 argument", 1 and 2 give "1 to 2 arguments".
std::string CountText(int minArgs, int maxArgs) {
    auto arguments = [](int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); };
    if (minArgs == maxArgs) return minArgs == 0 ? "no arguments" : arguments(minArgs);
    return std::to_string(minArgs) + " to " + std::to_string(maxArgs) + " arguments";
}

ConsoleEntryType EntryTypeOf(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::WARNING: return ConsoleEntryType::WARNING;
    case engine::LogLevel::ERROR: return ConsoleEntryType::ERROR;
    case engine::LogLevel::INFO: break;
    }
    return ConsoleEntryType::MESSAGE;
}

}  // namespace

bool Console::RegisterCommand(std::string name, int minArgs, int maxArgs, std::string help, Handler run) {
    if (name.empty() || minArgs < 0 || maxArgs < minArgs || !run || FindCommand(name)) {
        engine::LogError("Console: cannot register the command \"" + name + "\"");
        return false;
    }
    commands.push_back({std::move(name), minArgs, maxArgs, std::move(help), std::move(run)});
    return true;
}

const Console::Command* Console::FindCommand(std::string_view name) const {
    for (const Command& command : commands)
        if (engine::SameIgnoringAsciiCase(command.name, name)) return &command;
    return nullptr;
}

std::string Console::HelpLine(const Command& command) {
    return command.name + " (" + CountText(command.minArgs, command.maxArgs) + "): " + command.help;
}

void Console::PrintCommandList() {
    Print("Commands:");
    for (const Command& command : commands) Print("  " + HelpLine(command));
}

void Console::Execute(std::string_view line) {
    for (const CommandWords& command : SplitCommandLine(line)) {
        log.Add(ConsoleEntryType::INPUT, "> " + command.text);
        // An open quote stops just this command; earlier ones on the line have already run.
        if (command.unclosedQuote) {
            PrintError("A quote is not closed; nothing was run");
            continue;
        }
        Run(command.words);
    }
}

void Console::Run(const std::vector<std::string>& words) {
    // front() needs at least one word: the splitter drops commands without words unless a quote is
    // open, and Execute has skipped those.
    const Command* command = FindCommand(words.front());
    if (!command) {
        PrintError("Unknown command \"" + words.front() + "\"");
        PrintCommandList();
        return;
    }
    // The name is not counted, so "goto Pull_5 12" has two arguments.
    const Arguments arguments(words.begin() + 1, words.end());
    const int count = static_cast<int>(arguments.size());
    if (count < command->minArgs || count > command->maxArgs) {
        PrintError(command->name + " takes " + CountText(command->minArgs, command->maxArgs) + ", not " +
                   std::to_string(count));
        Print(HelpLine(*command));
        return;
    }
    // A command may register others, which moves the list: run a copy of the handler.
    const Handler run = command->run;
    run(arguments);
}

uint32_t Console::SubscribeChanged(std::function<void()> changed) {
    const uint32_t id = nextSubscriber++;
    changeSubscribers.emplace_back(id, std::move(changed));
    return id;
}

void Console::UnsubscribeChanged(uint32_t id) {
    std::erase_if(changeSubscribers, [id](const auto& s) { return s.first == id; });
}

void Console::OnEnable() {
    // A second enable without a disable between would otherwise add another listener and log each
    // line twice.
    if (logListener) return;
    logListener = engine::AddLogListener(
        [this](engine::LogLevel level, std::string_view line) { log.Add(EntryTypeOf(level), line); });
}

void Console::OnDisable() {
    engine::RemoveLogListener(logListener);
    logListener = 0;
}

void Console::OnUpdate() {
    const uint64_t revision = log.Revision();
    if (revision == toldRevision) return;
    // Stored before the calls, so that an entry added by a subscriber is not missed: if 7 is
    // stored and a subscriber prints entry 8, the next update sees 8 and tells them again.
    toldRevision = revision;
    // A subscriber may unsubscribe while it is told.
    const auto subscribers = changeSubscribers;
    for (const auto& [id, changed] : subscribers) changed();
}

}  // namespace platform

ENGINE_REGISTER_COMPONENT(platform::Console, "Console")
