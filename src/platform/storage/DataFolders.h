#pragma once
// The game's two folders on the device. The launcher sets both at start; the defaults let tools and
// a desktop run work without it. Main thread only.
#include <filesystem>

namespace platform {

class DataFolders {
public:
    // The per-install writable folder: saves, preferences, downloaded images. An empty path restores
    // the default: $XDG_DATA_HOME/flushgame, or ~/.local/share/flushgame.
    static void SetPrivate(std::filesystem::path folder);
    // Created (with its parents) when missing, the first time it is asked for after each setting,
    // so a first run on a fresh desktop can save; a failure to create it is logged.
    static const std::filesystem::path& Private();

    // The read-only folder installed with the game (default configuration, texts, fonts). An empty
    // path restores the default: "data" in the working directory.
    static void SetReadOnly(std::filesystem::path folder);
    static const std::filesystem::path& ReadOnly();
};

}  // namespace platform
