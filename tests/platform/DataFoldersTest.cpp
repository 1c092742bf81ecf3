#include "platform/storage/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/ScratchFolder.h"

using platform::DataFolders;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

}  // namespace

class DataFoldersTest : public testing::Test {
protected:
    void TearDown() override {
        DataFolders::SetPrivate({});
        DataFolders::SetReadOnly({});
    }
    ScratchFolder scratch;
};

TEST_F(DataFoldersTest, DefaultPrivateFolderFollowsTheUserDataFolder) {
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
    ScopedEnv homeVariable("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        DataFolders::SetPrivate({});
        EXPECT_EQ(DataFolders::Private(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created for the first save";
    }
}

TEST_F(DataFoldersTest, LauncherSettingsWin) {
    auto privateFolder = scratch.Path() / "install" / "private";
    DataFolders::SetPrivate(privateFolder);
    EXPECT_EQ(DataFolders::Private(), privateFolder);
    EXPECT_TRUE(std::filesystem::is_directory(privateFolder));

    EXPECT_EQ(DataFolders::ReadOnly(), std::filesystem::current_path() / "data");
    DataFolders::SetReadOnly(scratch.Path() / "assets");
    EXPECT_EQ(DataFolders::ReadOnly(), scratch.Path() / "assets");
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "assets")) << "the read-only folder is never created";
}
