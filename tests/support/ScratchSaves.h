#pragma once
// The game's private folder in a fresh scratch folder and the save store in memory, for one test;
// both are put back when it ends, and so is the read-only folder should the test have moved it.
// Declare it before the world: components still save while they are destroyed.
#include <filesystem>

#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/OfflineData.h"
#include "support/ScratchFolder.h"

class ScratchSaves {
public:
    ScratchSaves() {
        platform::DataFolders::SetPrivate(folder.Path());
        Tarvex::OfflineData::SetStore(&prefs);
    }
    ~ScratchSaves() {
        Tarvex::OfflineData::SetStore(nullptr);
        platform::DataFolders::SetPrivate({});
        platform::DataFolders::SetReadOnly({});
    }
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

    // The private folder.
    const std::filesystem::path& Path() const { return folder.Path(); }

    platform::MemoryPreferenceStore prefs;

private:
    ScratchFolder folder;
};
