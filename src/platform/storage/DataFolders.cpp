/*
 * Settles both folder paths at construction, from the arguments or else from the environment and
 * working directory. Only the private folder is ever created, and not before Private() is first
 * called.
 */
#include "platform/storage/DataFolders.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace platform {

// Inside the initialisers the names mean the parameters, which hide the fields.
DataFolders::DataFolders(std::filesystem::path privateFolder, std::filesystem::path readOnlyFolder)
    : privateFolder(privateFolder.empty() ? DefaultPrivate() : std::move(privateFolder)),
      readOnlyFolder(readOnlyFolder.empty() ? DefaultReadOnly() : std::move(readOnlyFolder)) {}

const std::filesystem::path& DataFolders::Private() const {
    if (!privateReady) {
        // Set before the attempt, so a failure is logged once and not retried; the path is
        // returned either way.
        privateReady = true;
        std::error_code error;
        std::filesystem::create_directories(privateFolder, error);
        if (error)
            engine::LogError("DataFolders: cannot create the private folder '" + privateFolder.string() +
                             "': " + error.message());
    }
    return privateFolder;
}

std::filesystem::path DataFolders::DefaultPrivate() {
    // A relative XDG_DATA_HOME is invalid by that convention and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // With "/data" the result is "/data/flushgame"; an unset, empty or relative value falls
    // through to HOME.
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / "flushgame";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "flushgame";
    return "flushgame";
}

std::filesystem::path DataFolders::DefaultReadOnly() {
    std::error_code error;
    std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    // If the working directory cannot be determined, the path stays relative.
    return error ? std::filesystem::path("data") : workingDirectory / "data";
}

const DataFolders* DataFolders::Of(const engine::World* world) { return world ? world->Service<DataFolders>() : nullptr; }

}  // namespace platform
