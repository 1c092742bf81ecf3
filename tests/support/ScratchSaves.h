#pragma once
// A scratch private folder and an in-memory save store for one test's world, removed when the test
// ends. Declare it before the world (components still save while they are destroyed) and hand it over
// with ProvideTo. The read-only folder is the game's data/ unless the test gives another.
#include <filesystem>

#include "engine/core/World.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "support/ScratchFolder.h"

class ScratchSaves {
    ScratchFolder folder;  // before `folders`, which names it

public:
    explicit ScratchSaves(std::filesystem::path readOnly = GAME_DATA_DIR) : folders(folder.Path(), std::move(readOnly)) {}
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

    // Makes the folders and the store the world's services.
    void ProvideTo(engine::World& world) {
        world.SetService(&folders);
        world.SetService<platform::PreferenceStore>(&prefs);
    }
    // Points the world at another read-only folder; the private one stays.
    void SetReadOnly(std::filesystem::path readOnly) { folders = platform::DataFolders(folder.Path(), std::move(readOnly)); }

    // The private folder.
    const std::filesystem::path& Path() const { return folder.Path(); }

    platform::MemoryPreferenceStore prefs;
    platform::DataFolders folders;
};
