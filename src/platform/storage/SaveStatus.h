#pragma once
// Whether what the game saves reaches the disk. Every save of the progress file and of the
// preferences reports here, so a save that fails is something the player is told about (the level
// host shows a message, the headless run exits with an error) instead of a line in a log nobody
// reads. A service of the world, made on first use. Main thread only.
#include <map>
#include <string>

namespace engine {
class World;
}

namespace platform {

class SaveStatus {
public:
    static SaveStatus& Of(engine::World& world);

    // The outcome of one save of `what` (a file name such as "game.bin"). A failure is logged when
    // `what` starts failing, not again while it keeps failing; a later success clears it.
    void Report(const std::string& what, bool saved, const std::string& error = {});

    // Some save's latest attempt failed: what the player has is not all on the disk.
    bool IsFailing() const { return !failing.empty(); }
    // Failed saves since the start, including ones that later succeeded.
    int FailureCount() const { return failures; }
    // The latest failure's reason, naming the file; empty before the first.
    const std::string& LastError() const { return lastError; }

private:
    std::map<std::string, std::string> failing;  // what -> why, while its latest save failed
    int failures = 0;
    std::string lastError;
};

}  // namespace platform
