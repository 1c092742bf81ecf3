/*
 * Tries the file helpers on real files in a scratch folder for each test. A write goes to a
 * temporary with .tmp added to the name, which is then renamed over the target, so a failure
 * leaves the old content whole. The tests cover a leftover temporary, a rename that fails and a
 * missing folder. Reading, writing and appending share one error rule: return false and name the
 * path.
 */
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchFolder.h"

using platform::AppendFile;
using platform::ReadFileBytes;
using platform::WriteFileAtomic;

namespace {

// Goes round the helpers under test to plant a state they would not leave. The stream is a
// temporary, so the file is closed when the statement ends.
void WriteRaw(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBack(const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(ReadFileBytes(path, bytes, &error)) << error;
    return bytes;
}

}  // namespace

TEST(AtomicFile, ReplacesWholeContentIncludingBinaryBytes) {
    ScratchFolder folder;
    auto file = folder.Path() / "game.bin";
    const char raw[] = "\0\x01\xff long first version";
    // The length is passed because the first byte is zero: built from the pointer alone the string
    // would be empty. The -1 leaves out the literal's terminator.
    const std::string binary(raw, sizeof raw - 1);
    ASSERT_TRUE(WriteFileAtomic(file, binary, nullptr));
    EXPECT_EQ(ReadBack(file), binary);

    // Shorter than the first version, so a leftover tail of the old bytes would show.
    ASSERT_TRUE(WriteFileAtomic(file, "short", nullptr));
    EXPECT_EQ(ReadBack(file), "short");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "game.bin.tmp"));
}

// A crash between writing the temporary and renaming it leaves the temporary behind, half written.
TEST(AtomicFile, TemporaryLeftByACrashDoesNotHarmTheFileOrTheNextWrite) {
    ScratchFolder folder;
    auto file = folder.Path() / "save.bin";
    ASSERT_TRUE(WriteFileAtomic(file, "old complete content", nullptr));
    WriteRaw(folder.Path() / "save.bin.tmp", "new conte");

    EXPECT_EQ(ReadBack(file), "old complete content");
    // The stale temporary must be overwritten: neither block this write nor have the new bytes
    // added to its own.
    ASSERT_TRUE(WriteFileAtomic(file, "new content", nullptr));
    EXPECT_EQ(ReadBack(file), "new content");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.bin.tmp"));
}

TEST(AtomicFile, FailedReplaceKeepsTheTargetAndCleansUp) {
    ScratchFolder folder;
    // A non-empty folder in the way makes the rename fail after the temporary was written.
    auto blocked = folder.Path() / "tracking.bin";
    std::filesystem::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(blocked, "queue", &error));
    EXPECT_NE(error.find("tracking.bin"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tracking.bin.tmp"));
}

TEST(AtomicFile, MissingFolderOrFileIsAnErrorNamingThePath) {
    ScratchFolder folder;
    auto missing = folder.Path() / "no-such-folder" / "save.bin";
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(missing, "x", &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    // A write does not create folders on the way to its target.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // Filled beforehand to show that a failed read empties it, so old bytes cannot pass for the
    // file's content.
    std::string bytes = "stale";
    error.clear();
    EXPECT_FALSE(ReadFileBytes(missing, bytes, &error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
}

TEST(AtomicFile, AppendCreatesTheFileAddsAtItsEndAndNamesTheFileOnFailure) {
    ScratchFolder folder;
    auto file = folder.Path() / "tracking.bin";
    ASSERT_TRUE(AppendFile(file, "one\n", nullptr));
    // Five bytes with the leading zero, which a plain literal would lose; with the four of "one\n"
    // the file then holds nine.
    ASSERT_TRUE(AppendFile(file, std::string("\0two\n", 5), nullptr));
    EXPECT_EQ(ReadBack(file), std::string("one\n\0two\n", 9));

    std::string error;
    EXPECT_FALSE(AppendFile(folder.Path() / "no-such-folder" / "tracking.bin", "x", &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}
