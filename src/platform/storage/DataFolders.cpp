#include "platform/storage/DataFolders.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {
namespace {

struct Folders {
    std::optional<std::filesystem::path> privateFolder;
    bool privateReady = false;  // created or found since the last SetPrivate
    std::optional<std::filesystem::path> readOnlyFolder;
};

Folders& State() {
    static Folders folders;
    return folders;
}

std::filesystem::path DefaultPrivate() {
    // A relative XDG_DATA_HOME is invalid by that convention and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / "flushgame";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "flushgame";
    return "flushgame";
}

std::filesystem::path DefaultReadOnly() {
    std::error_code error;
    std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    return error ? std::filesystem::path("data") : workingDirectory / "data";
}

}  // namespace

void DataFolders::SetPrivate(std::filesystem::path folder) {
    Folders& state = State();
    state.privateFolder = folder.empty() ? std::nullopt : std::optional(std::move(folder));
    state.privateReady = false;
}

const std::filesystem::path& DataFolders::Private() {
    Folders& state = State();
    if (!state.privateFolder) state.privateFolder = DefaultPrivate();
    if (!state.privateReady) {
        state.privateReady = true;
        std::error_code error;
        std::filesystem::create_directories(*state.privateFolder, error);
        if (error) {
            engine::LogError("DataFolders: cannot create the private folder '" +
                                             state.privateFolder->string() + "': " + error.message());
        }
    }
    return *state.privateFolder;
}

void DataFolders::SetReadOnly(std::filesystem::path folder) {
    State().readOnlyFolder = folder.empty() ? std::nullopt : std::optional(std::move(folder));
}

const std::filesystem::path& DataFolders::ReadOnly() {
    Folders& state = State();
    if (!state.readOnlyFolder) state.readOnlyFolder = DefaultReadOnly();
    return *state.readOnlyFolder;
}

}  // namespace platform
