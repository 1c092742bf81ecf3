/*
 * Checks the save functions against real files in a scratch folder. A save file is a header line
 * with the FGSAVE1 mark and the record's type name, followed by the record as JSON. Loading
 * compares that type with the requested one before handing out a value. Saving reports failure by
 * its result and the log, loading by a LoadResult whose ok, value and error must be read together.
 */
#include "shell/persistence/SaveFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"
#include "engine/core/World.h"
#include "platform/storage/DataFolders.h"
#include "shell/persistence/TestRecords.h"

using namespace Tarvex;

// The member order matters: the private folder's path is built from the scratch folder, the data
// folders from that path, and the world, declared after them, is destroyed before the folders it
// points to.
class SaveFilesTest : public testing::Test {
protected:
    SaveFilesTest() { world.SetService(&folders); }

    // Bypasses SaveFile to plant damaged content. The stream creates the file but not its folder,
    // so the private folder must already exist.
    void WriteRaw(std::string_view fileName, std::string_view bytes) {
        std::ofstream(privateFolder / fileName, std::ios::binary) << bytes;
    }

    ScratchFolder scratch;
    std::filesystem::path privateFolder = scratch.Path() / "private";
    platform::DataFolders folders{privateFolder};
    engine::World world;
    Score score{1200, "Mia"};
};

TEST_F(SaveFilesTest, BlankFolderMeansThePrivateFolder) {
    for (std::string_view blank : {"", "  ", "\t"}) {
        // The points follow the length of the blank text, 0, 2 and 1, so a file left by the
        // previous round can't pass for the new one.
        Score saved{static_cast<int>(blank.size()), "Mia"};
        ASSERT_TRUE(Utils::SaveFile(&world, &saved, "save.bin", blank));
        EXPECT_TRUE(Utils::IsSaveFileExist(&world, "save.bin"));
        LoadResult<Score> loaded = Utils::LoadFile<Score>(&world, "save.bin");
        ASSERT_TRUE(loaded.ok) << loaded.error;
        ASSERT_TRUE(loaded.value);
        EXPECT_EQ(loaded.value->points, saved.points);
        EXPECT_EQ(loaded.value->player, "Mia");
    }
}

TEST_F(SaveFilesTest, GivenFolderIsUsedAndMustExist) {
    auto promoFolder = privateFolder / "CrossPromoData";
    std::filesystem::create_directories(promoFolder);
    ASSERT_TRUE(Utils::SaveFile(&world, &score, "cp.bin", promoFolder.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(promoFolder / "cp.bin"));
    // Without a folder argument only the private folder itself is searched, not the subfolder that
    // holds the file.
    EXPECT_FALSE(Utils::IsSaveFileExist(&world, "cp.bin"));

    CapturedLog log;
    auto missing = scratch.Path() / "missing";
    EXPECT_FALSE(Utils::SaveFile(&world, &score, "cp.bin", missing.string()));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::ERROR);
    EXPECT_TRUE(log.lines[0].second.starts_with("[Exception Catched]")) << log.lines[0].second;
    // A missing target folder is an error; saving must not create it.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SaveFilesTest, NullRecordLoadsAsNull) {
    ASSERT_TRUE(Utils::SaveFile<Score>(&world, nullptr, "save.bin"));
    LoadResult<Score> loaded = Utils::LoadFile<Score>(&world, "save.bin");
    // A saved null is a successful load without a value, so callers must check value as well as ok
    // before using it.
    EXPECT_TRUE(loaded.ok) << loaded.error;
    EXPECT_FALSE(loaded.value);
}

TEST_F(SaveFilesTest, FileOfAnotherTypeIsAFailureNamingBoth) {
    Badge badge{"first win"};
    ASSERT_TRUE(Utils::SaveFile(&world, &badge, "tracking.bin"));
    LoadResult<Score> loaded = Utils::LoadFile<Score>(&world, "tracking.bin");
    EXPECT_FALSE(loaded.ok);
    EXPECT_FALSE(loaded.value);
    // The error names the file, the type found in it and the type asked for.
    for (const char* word : {"tracking.bin", "Badge", "Score"}) {
        EXPECT_NE(loaded.error.find(word), std::string::npos) << loaded.error;
    }
}

TEST_F(SaveFilesTest, UnreadableContentIsAFailureNamingTheFile) {
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: no file at all
        const char* expected;
    };
    const Case cases[] = {
        {"missing file", nullptr, "save.bin"},
        {"empty file", "", "save.bin"},
        {"not a save file", "{\"points\": 3}", "save.bin"},
        {"bad field", "FGSAVE1 Score\n{\"points\": \"many\"}", "points"},
        {"broken JSON", "FGSAVE1 Score\n{\"poi", "points"},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, which is what makes the nullptr case a missing file,
        // unlike the empty string, which writes a file of zero bytes.
        std::filesystem::remove(privateFolder / "save.bin");
        if (c.bytes) WriteRaw("save.bin", c.bytes);
        LoadResult<Score> loaded = Utils::LoadFile<Score>(&world, "save.bin");
        EXPECT_FALSE(loaded.ok) << c.what;
        EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << c.what << ": " << loaded.error;
        // Checked in addition to the expected word, so a field error must name the file as well as
        // the field.
        EXPECT_NE(loaded.error.find("save.bin"), std::string::npos) << c.what << ": " << loaded.error;
    }
}

TEST_F(SaveFilesTest, ThrowingRecordCodeNeverReachesTheCaller) {
    ASSERT_TRUE(Utils::SaveFile(&world, &score, "save.bin"));
    {
        CapturedLog log;
        Unwritable unwritable;
        EXPECT_FALSE(Utils::SaveFile(&world, &unwritable, "save.bin"));
        EXPECT_TRUE(log.Contains("[Exception Catched]"));
        EXPECT_TRUE(log.Contains("not UTF-8"));
    }
    // The record fails while it is being turned into text, and the Score saved earlier under the
    // same name must still load.
    EXPECT_TRUE(Utils::LoadFile<Score>(&world, "save.bin").ok) << "the old file is untouched";

    // The JSON has "name" where Badge expects "title", so the error has to name the missing field.
    LoadResult<Badge> badge = Utils::ConvertByteArrayToSerializeObject<Badge>("FGSAVE1 Badge\n{\"name\": 1}");
    EXPECT_FALSE(badge.ok);
    EXPECT_NE(badge.error.find("title"), std::string::npos) << badge.error;
}

// The default configuration installed with the game is produced by hand or by tools in this form.
TEST_F(SaveFilesTest, BytesInTheSaveFormConvertDirectly) {
    LoadResult<Score> loaded = Utils::ConvertByteArrayToSerializeObject<Score>(
        "FGSAVE1 Score\n{\"player\": \"Ben\", \"points\": 7}\n");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.value->points, 7);
    EXPECT_EQ(loaded.value->player, "Ben");

    LoadResult<Score> null = Utils::ConvertByteArrayToSerializeObject<Score>("FGSAVE1 Score\nnull\n");
    EXPECT_TRUE(null.ok);
    EXPECT_FALSE(null.value);
}

TEST_F(SaveFilesTest, TemporaryLeftByACrashDoesNotBlockTheNextSave) {
    Score old{1, "old"};
    ASSERT_TRUE(Utils::SaveFile(&world, &old, "save.bin"));
    // Imitates a save that stopped halfway: the temporary file holds cut-off JSON while save.bin
    // is still whole. Loading must ignore it, and the next save must get past it.
    WriteRaw("save.bin.tmp", "FGSAVE1 Score\n{\"poi");
    EXPECT_EQ(Utils::LoadFile<Score>(&world, "save.bin").value->player, "old");

    ASSERT_TRUE(Utils::SaveFile(&world, &score, "save.bin"));
    EXPECT_EQ(Utils::LoadFile<Score>(&world, "save.bin").value->player, "Mia");
}

TEST_F(SaveFilesTest, DeleteReportsWhetherAFileWasThere) {
    CapturedLog log;
    // Returning false here means only that there was nothing to delete, which is why the log must
    // stay empty.
    EXPECT_FALSE(Utils::DeleteSaveFile(&world, "game.bin"));
    EXPECT_TRUE(log.lines.empty()) << "a missing file is not worth a log line";

    ASSERT_TRUE(Utils::SaveFile(&world, &score, "game.bin"));
    EXPECT_TRUE(Utils::DeleteSaveFile(&world, "game.bin"));
    EXPECT_FALSE(Utils::IsSaveFileExist(&world, "game.bin"));
}

TEST(SaveFilesWithoutFolders, AWorldWithoutDataFoldersReadsAndWritesNothingAndSaysSo) {
    engine::World world;
    const Score score{1, "Mia"};
    CapturedLog log;
    EXPECT_FALSE(Utils::SaveFile(&world, &score, "save.bin"));
    EXPECT_FALSE(Utils::IsSaveFileExist(&world, "save.bin"));
    LoadResult<Score> loaded = Utils::LoadFile<Score>(&world, "save.bin");
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.error.find("no data folders"), std::string::npos) << loaded.error;
    // Saving reports the missing folders in the log, while loading puts them in the error text of
    // its result.
    EXPECT_TRUE(log.Contains("cannot save 'save.bin': this world has no data folders"));
}
