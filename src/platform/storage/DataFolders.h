#pragma once
// The game's two folders on the device, a service of the world (World::SetService / AddService): the
// launcher provides them from its settings, tests provide scratch folders. Main thread only.
#include <filesystem>

namespace engine {
class World;
}

namespace platform {

class DataFolders {
public:
    // Empty paths take the defaults below.
    explicit DataFolders(std::filesystem::path privateFolder = {}, std::filesystem::path readOnlyFolder = {});

    // The per-install writable folder: saves, preferences, downloaded images. Created (with its
    // parents) when missing, the first time it is asked for, so a first run on a fresh desktop can
    // save; a failure to create it is logged.
    const std::filesystem::path& Private() const;
    // The read-only folder installed with the game (default configuration, texts, fonts). Never created.
    const std::filesystem::path& ReadOnly() const { return readOnlyFolder; }

    // $XDG_DATA_HOME/flushgame, or ~/.local/share/flushgame.
    static std::filesystem::path DefaultPrivate();
    // "data" in the working directory.
    static std::filesystem::path DefaultReadOnly();

    // The folders of the world; null when it was given none (then nothing is read or written).
    static const DataFolders* Of(const engine::World* world);

private:
    std::filesystem::path privateFolder;
    std::filesystem::path readOnlyFolder;
    mutable bool privateReady = false;  // created or found
};

}  // namespace platform
