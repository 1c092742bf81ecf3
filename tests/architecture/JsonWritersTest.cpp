// Every JSON text the game writes goes through engine::WriteJson (src/engine/core/JsonText.h), which
// replaces invalid UTF-8 instead of throwing. The library's own dump() throws on such bytes, so a
// call of it anywhere else in src/ or apps/ is named here with file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(JsonWriters, OnlyWriteJsonCallsTheLibrarysDump) {
    const fs::path root = GAME_SOURCE_DIR;
    const fs::path writer = root / "src" / "engine" / "core" / "JsonText.h";
    ASSERT_TRUE(fs::exists(writer));
    int files = 0;
    for (const char* folder : {"src", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp") || entry.path() == writer)
                continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (line.find(".dump(") != std::string::npos)
                    ADD_FAILURE() << fs::relative(entry.path(), root).generic_string() << ":" << number
                                  << ": writes JSON with dump(); use engine::WriteJson";
        }
    }
    EXPECT_GT(files, 100);
}
