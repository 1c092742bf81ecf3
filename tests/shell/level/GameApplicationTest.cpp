/*
 * Checks how GameApplication turns a list of level names and a set of saved hashes into a play
 * order, and how wins move through it. LoadData fills the hashes from game.bin, GenerateLevelList
 * leaves out the levels they cover, and NextLevel records the level won, saves and moves the
 * position on. The getters then answer from that position. Loading must come before generating, or
 * completed levels would stay in the order. The remaining tests cover damaged files, failed saves,
 * and lists that are empty, missing or replaced during play.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/data/TypeRegistry.h"
#include "engine/events/Events.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveStatus.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/OfflineData.h"
#include "support/CapturedLog.h"
#include "support/ScratchSaves.h"

using namespace engine;
using Hash = GameApplication::LevelHash;

namespace {

// The scratch saves are provided before the instance is fetched, so the application finds them
// from its first use. They are declared before the world and therefore outlive it.
struct Levels : ::testing::Test {
    ScratchSaves saves;
    World world;
    GameApplication* app = nullptr;

    Levels() {
        saves.ProvideTo(world);
        app = &GameApplication::Instance(world);
    }
    // Names count from 1 while list indices count from 0, so index 2 is "Level_3".
    static std::vector<std::string> Names(int n) {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) names.push_back("Level_" + std::to_string(i));
        return names;
    }
    // The result of the read is ignored: the string starts empty, and tests compare whatever was
    // read into it.
    std::string ProgressBytes() const {
        std::string bytes;
        platform::ReadFileBytes(saves.Path() / "game.bin", bytes, nullptr);
        return bytes;
    }
    // ASSERT_TRUE needs a void function, and a failure here returns from this helper only, not
    // from the calling test.
    void WriteProgress(const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(saves.Path() / "game.bin", bytes, nullptr));
    }
    // Builds the 16 bytes of one record by shifts, independently of the host's byte order: low
    // first, then high, each with its lowest byte first. Hash{5, 1} gives 05 and seven zeros, then
    // 01 and seven zeros.
    static std::string Record(const Hash& h) {
        std::string out;
        for (uint64_t v : {h.low, h.high})
            for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return out;
    }
    // Takes zero-based indices, so {0, 1, 4} completes Level_1, Level_2 and Level_5. Saving and
    // loading again makes the tests start from what the file holds, not just from the set in
    // memory.
    void Complete(std::initializer_list<int> listIndices, const std::vector<std::string>& names) {
        for (int i : listIndices) app->savedLevelHashes.insert(Hash::Of(names[i]));
        app->SaveData();
        app->LoadData();
    }
};

}  // namespace

TEST(LevelHash, IsTheMd5OfTheNameReadLittleEndian) {
    // MD5("a") = 0cc175b9c0f1b6a831c399e269772661
    const Hash h = Hash::Of("a");
    // The first eight digest bytes are 0c c1 75 b9 c0 f1 b6 a8; with the lowest byte first they
    // read a8b6f1c0b975c10c. The other eight give high in the same way.
    EXPECT_EQ(h.low, 0xa8b6f1c0b975c10cull);
    EXPECT_EQ(h.high, 0x61267769e299c331ull);
    EXPECT_NE(Hash::Of("Pull_1"), Hash::Of("pull_1")) << "names differing in case are different levels";
    EXPECT_EQ((Hash{5, 1}).CompareTo(Hash{1, 2}), -1) << "high decides first";
    EXPECT_EQ((Hash{~0ull, 1}).CompareTo(Hash{1, 1}), 1) << "compared as unsigned";
    EXPECT_EQ((Hash{3, 3}).CompareTo(Hash{3, 3}), 0);
}

TEST_F(Levels, PlayOrderSkipsCompletedLevels) {
    const auto names = Names(10);
    Complete({0, 1, 4}, names);
    app->GenerateLevelList(names);
    // Entries are zero-based positions in the full list. With three levels completed the numbering
    // starts at 3 + 1 = 4, so position 0 is Level_3 with number 4 and index 2 + 1 = 3, and
    // position 2 is Level_6 with number 4 + 2 = 6.
    EXPECT_EQ(app->levelIndices, (std::vector<int>{2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(app->numPlayedLevels, 3);
    EXPECT_EQ(app->startLevelNumber, 4);
    app->levelIndexPos = 0;
    EXPECT_EQ(app->GetLevelName(), "Level_3");
    EXPECT_EQ(app->GetLevelNumber(), 4);
    EXPECT_EQ(app->GetLevelIndex(), 3);
    app->levelIndexPos = 2;
    EXPECT_EQ(app->GetLevelName(), "Level_6");
    EXPECT_EQ(app->GetLevelNumber(), 6);
}

TEST_F(Levels, WinningRecordsTheLevelAndShowsTheRatingAtItsThreshold) {
    const auto names = Names(10);
    Complete({0, 1, 4}, names);
    app->GenerateLevelList(names);
    app->levelIndexPos = 0;
    EXPECT_TRUE(app->NextLevel());
    EXPECT_EQ(app->levelIndexPos, 1);
    EXPECT_TRUE(app->savedLevelHashes.count(Hash::Of("Level_3")));
    // The three levels completed earlier and Level_3 make four records of 16 bytes after the
    // 4-byte header.
    EXPECT_EQ(ProgressBytes().size(), 4u + 16u * 4u);
    EXPECT_FALSE(app->hasShowRatingGame) << "1 + 3 < 5";
    app->NextLevel();
    EXPECT_TRUE(app->hasShowRatingGame) << "2 + 3 = 5";
    // The flag is also stored in the preferences, not only set on the instance.
    EXPECT_TRUE(Tarvex::OfflineData(&world).GetBool(GameApplication::HAS_SHOW_RATE));
}

TEST_F(Levels, PushThresholdRaisesItsChannelOnce) {
    AssetStore store(GAME_TEST_DATA_DIR);
    auto* push = store.Load<Events::BasicEvent>("Events/PushRegistration");
    ASSERT_NE(push, nullptr);
    int raised = 0;
    push->Subscribe([&] { ++raised; });
    app->pushNotificationEvent = push;
    // With nothing completed before, the first win stays below the minimum of 2, the second
    // reaches it and raises the event, and the third must not raise it again.
    app->PushNotificationMinLevel = 2;
    app->GenerateLevelList(Names(5));
    app->NextLevel();
    EXPECT_EQ(raised, 0);
    app->NextLevel();
    app->NextLevel();
    EXPECT_EQ(raised, 1);
}

TEST_F(Levels, AfterTheLastLevelTheLastOneIsReplayed) {
    app->GenerateLevelList(Names(2));
    app->NextLevel();
    EXPECT_TRUE(app->IsAtEndLevel());
    EXPECT_FALSE(app->NextLevel()) << "the last level won: nothing left";
    // Taken after both levels are recorded, so a further win of the replayed level has nothing new
    // to add to the file.
    const std::string before = ProgressBytes();
    EXPECT_FALSE(app->NextLevel());
    EXPECT_EQ(ProgressBytes(), before) << "the progress file is not rewritten";
    EXPECT_EQ(app->GetLevelName(), "Level_2");
    EXPECT_EQ(app->GetLevelNumber(), 2);
    EXPECT_EQ(app->GetLevelIndex(), 2);
    EXPECT_TRUE(app->IsAtEndLevel());
}

TEST_F(Levels, DebugModeStartsOverAfterTheLastLevel) {
    app->GenerateLevelList(Names(2));
    app->isDebugMode = true;
    app->NextLevel();
    EXPECT_TRUE(app->NextLevel());
    EXPECT_EQ(app->levelIndexPos, 0);
    // The explicit length 4 is needed because the text contains zero bytes, which would otherwise
    // end it after the first byte. Starting over also wipes the recorded wins, not just the
    // position.
    EXPECT_EQ(ProgressBytes(), std::string("\x01\x00\x00\x00", 4)) << "an empty progress file: version 1, count 0";
    EXPECT_EQ(app->GetLevelName(), "Level_1");
}

TEST_F(Levels, ProgressFileReading) {
    const Hash a = Hash::Of("A"), b = Hash::Of("B");
    // Each file starts with two 16-bit numbers, lowest byte first: the version, then the record
    // count. Whole records before the damage still count: a file announcing two records but
    // holding one and two stray bytes yields 1 and is marked corrupt.
    struct Case {
        const char* what;
        std::string bytes;
        size_t records;
        bool corrupt;  // logged and kept aside
    } cases[] = {
        {"version 0 means no records", std::string("\x00\x00\x02\x00", 4) + Record(a) + Record(b), 0, false},
        {"whole file", std::string("\x01\x00\x02\x00", 4) + Record(a) + Record(b), 2, false},
        {"cut short after the first record", std::string("\x01\x00\x02\x00", 4) + Record(a) + "\x01\x02", 1, true},
        {"cut inside the header", std::string("\x01", 1), 0, true},
        {"bytes after the last record", std::string("\x01\x00\x01\x00", 4) + Record(a) + "xyz", 1, true},
    };
    const auto aside = saves.Path() / "game.bin.corrupt";
    for (const Case& c : cases) {
        // Removed before each case, so a copy found afterwards was made by this load and not by an
        // earlier case.
        std::filesystem::remove(aside);
        WriteProgress(c.bytes);
        CapturedLog log;
        app->LoadData();
        EXPECT_EQ(app->savedLevelHashes.size(), c.records) << c.what;
        EXPECT_EQ(log.Contains("[Exception Catched]"), c.corrupt) << c.what;
        std::string keptAside;
        platform::ReadFileBytes(aside, keptAside, nullptr);
        EXPECT_EQ(keptAside, c.corrupt ? c.bytes : "") << c.what << ": the unreadable file is kept as it was";
    }
    // The last case left one record in memory, so an empty set here shows that loading without a
    // file clears the old progress.
    std::filesystem::remove(saves.Path() / "game.bin");
    app->LoadData();
    EXPECT_TRUE(app->savedLevelHashes.empty()) << "no file, no progress";
}

TEST_F(Levels, ACorruptFileIsReplacedOnlyAfterItWasKeptAside) {
    // The header announces two records, but only one whole record and a single stray byte follow.
    const std::string cut = std::string("\x01\x00\x02\x00", 4) + Record(Hash::Of("Level_1")) + "\x05";
    WriteProgress(cut);
    {
        CapturedLog log;
        app->LoadData();
    }
    app->GenerateLevelList(Names(3));
    EXPECT_EQ(app->GetLevelName(), "Level_2") << "the whole record still counts";
    app->NextLevel();
    EXPECT_EQ(ProgressBytes().size(), 4u + 16u * 2u) << "a clean file replaces the corrupt one";
    std::string keptAside;
    platform::ReadFileBytes(saves.Path() / "game.bin.corrupt", keptAside, nullptr);
    // Compared after the save above, so the copy must also survive the writing of the new file.
    EXPECT_EQ(keptAside, cut);
}

TEST_F(Levels, AFailedSaveIsAnErrorTheGameCanShow) {
    app->GenerateLevelList(Names(2));
    std::filesystem::remove_all(saves.Path());
    // This also recreates the scratch folder itself, so the only obstacle left is the directory
    // standing at the file's name.
    std::filesystem::create_directories(saves.Path() / "game.bin");  // a folder where the file must go
    CapturedLog log;
    EXPECT_FALSE(app->SaveData());
    // Held by reference, so the last check sees the status change after the second save succeeds.
    const platform::SaveStatus& status = platform::SaveStatus::Of(world);
    EXPECT_TRUE(status.IsFailing());
    EXPECT_NE(status.LastError().find("game.bin"), std::string::npos) << status.LastError();
    std::filesystem::remove_all(saves.Path() / "game.bin");
    EXPECT_TRUE(app->SaveData());
    EXPECT_FALSE(status.IsFailing());
}

// A configuration that arrives while a level is played keeps the player on that level, and the win
// records the level that was played. Positions count the levels not yet completed.
TEST_F(Levels, AConfigurationArrivingMidLevelKeepsThePlayedLevel) {
    // After A and B are won the position is 2 and C is being played. The new list is first
    // stripped of A and B, then C is looked up in the rest: X, Y, C, D puts it at 2. When C is
    // gone, D and E remain and the old position 2 is brought back to 1, the last entry.
    struct Case {
        const char* what;
        std::vector<std::string> newList;
        int positionWhilePlaying;
        std::string nextLevel;  // after the win
    } cases[] = {
        {"the same list", {"A", "B", "C", "D"}, 0, "D"},
        {"levels put before it", {"X", "Y", "A", "B", "C", "D"}, 2, "D"},
        {"its level moved to the end", {"A", "B", "D", "C"}, 1, "C"},  // past the end: the last is replayed
        {"its level taken out: the position is kept within the list", {"A", "B", "D", "E"}, 1, "E"},
        {"only its own level left", {"C"}, 0, "C"},
    };
    for (const Case& c : cases) {
        // The application is shared by all cases; without this, A, B and C would already count as
        // completed and the order would start at D.
        app->savedLevelHashes.clear();
        app->GenerateLevelList(std::vector<std::string>{"A", "B", "C", "D"});
        app->levelIndexPos = 0;
        for (const char* won : {"A", "B"}) {
            app->SetPlayingLevel(won);
            app->NextLevel();
        }
        app->SetPlayingLevel(app->GetLevelName());
        ASSERT_EQ(app->playingLevel, "C");

        app->GenerateLevelList(c.newList);
        EXPECT_EQ(app->levelIndexPos, c.positionWhilePlaying) << c.what;
        app->NextLevel();
        EXPECT_TRUE(app->savedLevelHashes.count(Hash::Of("C"))) << c.what << ": the played level is recorded";
        EXPECT_EQ(app->GetLevelName(), c.nextLevel) << c.what;
    }
}

TEST_F(Levels, SavedRecordsAreSortedAndRoundTrip) {
    for (const char* n : {"x", "y", "z", "w"}) app->savedLevelHashes.insert(Hash::Of(n));
    app->SaveData();
    const std::string bytes = ProgressBytes();
    ASSERT_EQ(bytes.size(), 4u + 64u);
    Hash previous{0, 0};
    for (size_t i = 0; i < 4; ++i) {
        Hash h;
        // Record i starts at 4 + 16 * i and its high half eight bytes later, so record 1 has its
        // halves at 20 and 28. Copying straight into the integers matches the file's byte order on
        // a little-endian host.
        std::memcpy(&h.low, bytes.data() + 4 + 16 * i, 8);
        std::memcpy(&h.high, bytes.data() + 12 + 16 * i, 8);
        if (i) {
            // Exactly -1 means strictly rising order, which rules out duplicates as well. The
            // first record has no predecessor to compare with.
            EXPECT_EQ(previous.CompareTo(h), -1);
        }
        previous = h;
    }
    const auto saved = app->savedLevelHashes;
    app->LoadData();
    EXPECT_EQ(app->savedLevelHashes, saved);
}

TEST_F(Levels, MissingOrEmptyListsNeverReadOutOfRange) {
    EXPECT_EQ(app->GetLevelName(), "") << "no configuration yet";
    app->GenerateLevelList(std::vector<std::string>{});
    EXPECT_EQ(app->GetLevelName(), "");
    EXPECT_FALSE(app->NextLevel());

    app->GenerateLevelList(Names(3));
    // No list at all differs from an empty one in the call, but it too must drop the order built
    // just before.
    app->GenerateLevelList(std::nullopt);
    EXPECT_TRUE(app->levelIndices.empty()) << "a configuration without levels clears the play order";
    EXPECT_EQ(app->GetLevelName(), "");

    app->isDebugMode = true;
    app->testLevelName = "Secret";
    app->GenerateLevelList(std::vector<std::string>{"Only"});
    // In debug mode the test level's name wins over the list, even though "Only" is available.
    EXPECT_EQ(app->GetLevelName(), "Secret");
    EXPECT_EQ(app->GetLevelNumber(), 1) << "a list shorter than two gives 1";
    EXPECT_EQ(app->GetLevelIndex(), -1);
    app->GenerateLevelList(Names(4));
    // The number is only held to a range here, 1 to 3 for a list of four, so it is sampled
    // repeatedly instead of being compared with one value.
    for (int i = 0; i < 20; ++i) {
        const int n = app->GetLevelNumber();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 3);
    }
}
