/*
 * Checks how DataFolders settles its two paths. The private folder comes from the launcher's
 * setting, else from XDG_DATA_HOME, else from HOME, and is created on construction; the read-only
 * folder comes from the setting, else from "data" under the current directory. A world can hold
 * the folders as a service, which Of finds again.
 */
#include "platform/storage/DataFolders.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

using platform::DataFolders;

TEST(DataFolders, DefaultPrivateFolderFollowsTheUserDataFolder) {
    ScratchFolder scratch;
    auto dataHome = scratch.Path() / "xdg";
    auto home = scratch.Path() / "home";
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {dataHome.string(), dataHome / "flushgame"},
        {std::nullopt, home / ".local/share/flushgame"},
        {"relative/xdg", home / ".local/share/flushgame"},  // not absolute: ignored
    };
    // Points HOME into the scratch folder, so the default rows do not create folders in the real
    // home of whoever runs the tests.
    ScopedEnv homeVariable("HOME", home.c_str());
    for (const Case& c : cases) {
        // Has to be in place before the folders are constructed below. Null stands for a variable
        // that is not set.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        const DataFolders folders;
        EXPECT_EQ(folders.Private(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created for the first save";
    }
}

TEST(DataFolders, LauncherSettingsWinAndTheWorldHoldsThem) {
    ScratchFolder scratch;
    auto privateFolder = scratch.Path() / "install" / "private";
    EXPECT_EQ(DataFolders(privateFolder).ReadOnly(), std::filesystem::current_path() / "data");

    const DataFolders folders(privateFolder, scratch.Path() / "assets");
    EXPECT_EQ(folders.Private(), privateFolder);
    EXPECT_TRUE(std::filesystem::is_directory(privateFolder));
    EXPECT_EQ(folders.ReadOnly(), scratch.Path() / "assets");
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "assets")) << "the read-only folder is never created";

    engine::World world;
    EXPECT_EQ(DataFolders::Of(&world), nullptr) << "a world has no folders until it is given some";
    EXPECT_EQ(DataFolders::Of(nullptr), nullptr);
    DataFolders owned(privateFolder);
    // The world keeps the address and makes no copy, as the comparison below shows.
    world.SetService(&owned);
    EXPECT_EQ(DataFolders::Of(&world), &owned);
}
