#pragma once
// The debug console's log: the game's log lines, the commands entered and what they answered, the
// newest CAPACITY entries in order. Lines may arrive from any thread; everything else is read on the
// main thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ConsoleEntryType {
    MESSAGE,      // an information line of the game's log
    WARNING,
    ERROR,
    INPUT,        // a command as it was entered
    SHELL,        // a command's answer
    SHELL_ERROR,  // a command that could not run: unknown, wrong arguments
};

struct ConsoleEntry {
    uint64_t sequence = 0;  // 1 for the first entry ever added; never reused
    ConsoleEntryType type = ConsoleEntryType::MESSAGE;
    std::string message;
};

class ConsoleLog {
public:
    static constexpr size_t CAPACITY = 512;

    void Add(ConsoleEntryType type, std::string_view message);
    // The entries kept, oldest first; only those after `afterSequence` when given.
    std::vector<ConsoleEntry> Entries(uint64_t afterSequence = 0) const;
    // The sequence of the newest entry; 0 while empty. It changes whenever an entry is added.
    uint64_t Revision() const;

    // The colour the console shows an entry of the type in, as 0xRRGGBB.
    static uint32_t ColourOf(ConsoleEntryType type);

private:
    mutable std::mutex mutex;
    std::deque<ConsoleEntry> entries;
    uint64_t lastSequence = 0;
};

}  // namespace platform
