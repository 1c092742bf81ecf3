/*
 * Covers the preference stores: the one in memory for the rules on kinds of value, the one on a
 * file for what survives in its JSON. Values change in memory first and reach the file through
 * Flush, through FlushIfDue once a delay has passed, or when the store is destroyed, so the tests
 * open a new store on the same path to see what was written. Damaged files, entries of other kinds
 * and failed writes are tried as well.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"
#include "platform/storage/AtomicFile.h"

using platform::FilePreferenceStore;
using platform::MemoryPreferenceStore;

namespace {

// A failed read is not reported: the text is then empty and the caller's comparison fails.
std::string ReadText(const std::filesystem::path& path) {
    std::string bytes;
    platform::ReadFileBytes(path, bytes, nullptr);
    return bytes;
}

// The stream closes at the end of the statement, so the text is on disk before a store opens the
// file.
void WriteText(const std::filesystem::path& path, std::string_view text) { std::ofstream(path) << text; }

}  // namespace

TEST(MemoryPreferenceStore, KeepsOneKindPerKey) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(store.Has("SAVE_MONEY"));
    EXPECT_EQ(store.GetInt("SAVE_MONEY", 5), 5);

    store.SetInt("SAVE_MONEY", 400);
    EXPECT_TRUE(store.Has("SAVE_MONEY"));
    EXPECT_EQ(store.GetInt("SAVE_MONEY", 0), 400);
    // The number is not turned into "400"; the caller's fallback comes back.
    EXPECT_EQ(store.GetString("SAVE_MONEY", "none"), "none");  // asking for the other kind

    store.SetString("SAVE_MONEY", "text now");
    EXPECT_EQ(store.GetString("SAVE_MONEY", ""), "text now");
    // Setting a string replaced the number, so nothing of the 400 is left under this key.
    EXPECT_EQ(store.GetInt("SAVE_MONEY", -1), -1);

    store.Delete("SAVE_MONEY");
    EXPECT_FALSE(store.Has("SAVE_MONEY"));
}

class FilePreferenceStoreTest : public testing::Test {
protected:
    // Declared before file, which is built from it. As a fixture member it also outlives the
    // stores in the test bodies, which may still write when they are destroyed.
    ScratchFolder folder;
    std::filesystem::path file = folder.Path() / FilePreferenceStore::DEFAULT_FILE_NAME;
};

TEST_F(FilePreferenceStoreTest, ValuesSurviveAReopen) {
    {
        FilePreferenceStore store(file);
        store.SetInt("currentHat", -1);
        store.SetInt("big", 2147483647);
        // In a raw string the \" and \n are real backslashes, so the value holds quotes and
        // backslashes that the file has to escape and give back unchanged.
        store.SetString("AUDIO_SETTING", R"({"music":true,"note":"say \"hi\"\n"})");
        store.SetString("LANGUAGE", "Français");
        store.SetInt("gone", 3);
        store.Delete("gone");
        ASSERT_TRUE(store.Flush());
    }
    FilePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("currentHat", 0), -1);
    EXPECT_EQ(reopened.GetInt("big", 0), 2147483647);
    EXPECT_EQ(reopened.GetString("AUDIO_SETTING", ""), R"({"music":true,"note":"say \"hi\"\n"})");
    EXPECT_EQ(reopened.GetString("LANGUAGE", ""), "Français");
    EXPECT_FALSE(reopened.Has("gone"));
}

TEST_F(FilePreferenceStoreTest, WritesOnlyOnceTheDelayHasPassed) {
    FilePreferenceStore store(file);
    store.FlushIfDue(10.0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing to write";

    store.SetInt("SAVE_MONEY", 100);
    // The first call after a change starts the delay: 20.2 is too early and 20.25 is due. The
    // second change does not start it again, or bursts of changes could put the write off without
    // end.
    store.FlushIfDue(20.0);
    store.SetInt("SAVE_MONEY", 200);
    store.FlushIfDue(20.2);
    EXPECT_FALSE(std::filesystem::exists(file));

    store.FlushIfDue(20.25);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(FilePreferenceStore(file).GetInt("SAVE_MONEY", 0), 200);
}

// The store in the inner braces is a temporary that is never flushed, so it is its destruction
// that writes the value.
TEST_F(FilePreferenceStoreTest, PendingChangesAreWrittenWhenTheStoreCloses) {
    { FilePreferenceStore(file).SetString("TXUID", "u-17"); }
    EXPECT_EQ(FilePreferenceStore(file).GetString("TXUID", ""), "u-17");
}

TEST_F(FilePreferenceStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    WriteText(file, R"({"SAVE_MONEY": 12)");  // cut short
    CapturedLog log;
    FilePreferenceStore store(file);

    EXPECT_FALSE(store.Has("SAVE_MONEY"));
    EXPECT_TRUE(log.Contains(file.string())) << "the log names the file";
    auto aside = folder.Path() / "prefs.json.corrupt";
    EXPECT_EQ(ReadText(aside), R"({"SAVE_MONEY": 12)");

    store.SetInt("SAVE_MONEY", 5);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(file).GetInt("SAVE_MONEY", 0), 5);
    // The later flush replaced only prefs.json; the damaged text set aside is still there.
    EXPECT_EQ(ReadText(aside), R"({"SAVE_MONEY": 12)");
}

TEST_F(FilePreferenceStoreTest, EntriesOfAnUnknownKindAreDroppedOthersKept) {
    // Only whole numbers that fit an int and strings are kept: 1.5 has a fraction, and 99999999999
    // is above 2147483647.
    WriteText(file, R"({"ok": 3, "name": "x", "ratio": 1.5, "huge": 99999999999, "list": [1], "nothing": null})");
    CapturedLog log;
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("ok", 0), 3);
    EXPECT_EQ(store.GetString("name", ""), "x");
    for (const char* dropped : {"ratio", "huge", "list", "nothing"}) {
        EXPECT_FALSE(store.Has(dropped)) << dropped;
        EXPECT_TRUE(log.Contains(std::string("'") + dropped + "'")) << dropped;
    }
    // The file as a whole is valid JSON, so it is not set aside as a corrupt one would be.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.json.corrupt"));
}

TEST_F(FilePreferenceStoreTest, FailedWriteIsLoggedAndRetriedLater) {
    auto lateFolder = folder.Path() / "later";
    FilePreferenceStore store(lateFolder / "prefs.json");
    store.SetInt("CURRENTPERCENT", 40);
    {
        CapturedLog log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("prefs.json"));
    }
    std::filesystem::create_directories(lateFolder);
    // The failed flush left the change pending. Had it been marked as written, this call would
    // write nothing and the reopened store would give 0.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(lateFolder / "prefs.json").GetInt("CURRENTPERCENT", 0), 40);
}
