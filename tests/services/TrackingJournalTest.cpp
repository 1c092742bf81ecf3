// The tracking queue's file: what a stored file of every shape reads back as, how the file follows the
// queue through appends, removals and rewrites, and what a failed write costs.
#include "services/tracking/TrackingJournal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

using Tarvex::SDK::TrackingEvent;
using Tarvex::SDK::TrackingJournal;

namespace {

// Drives a journal and an in-memory queue side by side and compares the two by event name after
// each change. The fixture changes the queue first and then tells the journal, which is the order
// its calls expect, and reads the file back through the same Read that a later run would use. One
// test opens hand-written files, one fills and drains a queue while watching the file's length,
// and one blocks the path so that writes fail and then recover.
TrackingEvent Event(const std::string& name) { return {name, "v", 1'700'000'000'000, "session", "cfg", "1.2-7", ""}; }

// Spelled out by hand, not produced by the journal, so the tests also pin the key names and their
// order. The values must stay equal to those of Event(). There is no newline at the end: callers
// add it, because a last line without one counts as cut short.
std::string EventLine(const std::string& name) {
    return R"({"eventName":")" + name +
           R"(","value":"v","timeInMs":1700000000000,"id":"session","cfgId":"cfg","appVersion":"1.2-7","level":""})";
}

std::vector<std::string> Names(const TrackingJournal::Queue& queue) {
    std::vector<std::string> names;
    for (const auto& event : queue) names.push_back(event.eventName);
    return names;
}

class Journal : public ::testing::Test {
protected:
    // The result of the read is ignored: with no file the text stays empty and Stored() gives an
    // empty list, which is what an emptied queue has to match.
    std::string FileBytes() const {
        std::string bytes;
        platform::ReadFileBytes(file, bytes, nullptr);
        return bytes;
    }
    // What the file says now, as the next run would read it.
    std::vector<std::string> Stored() const { return Names(TrackingJournal::Read(FileBytes()).events); }
    size_t FileLines() const {
        const std::string bytes = FileBytes();
        return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    void Add(const std::string& name) {
        queue.push_back(Event(name));
        journal.Added(queue);
    }
    // The events leave the queue before the journal hears of it, so Removed gets the first index
    // and the count of what is gone, together with the queue that remains.
    void RemoveFront(size_t count) {
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
        journal.Removed(0, count, queue);
    }

    ScratchFolder folder;
    std::filesystem::path file = folder.Path() / "tracking.bin";
    TrackingJournal journal;
    TrackingJournal::Queue queue;
};

}  // namespace

TEST_F(Journal, StoredFilesOfEveryShapeReadBackAsTheirQueue) {
    const std::string header = "FGJOURNAL1 TrackingEvent\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> queue;
        const char* logged;  // "" when nothing should be logged
        bool putAside;
    };
    const Case cases[] = {
        {"appends and removals", header + EventLine("a") + "\n" + EventLine("b") + "\n[0,1]\n" + EventLine("c") + "\n",
         {"b", "c"}, "", false},
        {"a batch in flight when an older event was dropped", header + EventLine("a") + "\n" + EventLine("b") + "\n" +
             EventLine("c") + "\n[1,1]\n", {"a", "c"}, "", false},
        {"an append cut short by a kill", header + EventLine("a") + "\n" + EventLine("b").substr(0, 30), {"a"},
         "line 3: cut short", false},
        {"the first append cut short inside the header", header.substr(0, 13), {}, "line 1: cut short", false},
        {"the first append cut short before any byte", "", {}, "line 1: cut short", false},
        {"a line that is not an event", header + EventLine("a") + "\n{\"eventName\":3}\n" + EventLine("c") + "\n",
         {"a", "c"}, "line 3: field 'eventName' is not a text", false},
        {"zeros left by a power cut", header + EventLine("a") + "\n" + std::string(40, '\0') + "\n", {"a"},
         "line 3: neither an event nor a removal", false},
        {"a removal past the end removes nothing", header + EventLine("a") + "\n[0,2]\n", {"a"},
         "line 3: removes events 0 to 2 of a queue of 1", false},
        {"the list written by earlier builds", "FGSAVE1 TrackingEventList\n[" + EventLine("a") + "," + EventLine("b") + "]",
         {"a", "b"}, "", false},
        {"an earlier list with a broken event", "FGSAVE1 TrackingEventList\n[" + EventLine("a") + ",{\"timeInMs\":\"x\"}]",
         {"a"}, "event 1: field 'timeInMs' is not an integer", false},
        {"not a queue file", "PK\x03\x04 something else", {}, "not a tracking queue file", true},
        {"an earlier list that is not JSON", "FGSAVE1 TrackingEventList\n[{", {}, "not a JSON list", true},
    };
    for (const Case& c : cases) {
        // A file put aside by an earlier case would otherwise still be there and spoil the
        // putAside check below.
        std::filesystem::remove(folder.Path() / "tracking.bin.corrupt");
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before Open reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        CapturedLog log;
        TrackingJournal opened;
        TrackingJournal::Queue read;
        opened.Open(file, read);
        EXPECT_EQ(Names(read), c.queue) << c.what;
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        } else {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty log.
            EXPECT_TRUE(log.lines.empty()) << c.what << ": " << log.lines.front().second;
        }
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "tracking.bin.corrupt"), c.putAside) << c.what;
        // Whatever the file was, it is now the queue in its shortest form, ready for appends.
        if (c.queue.empty()) {
            EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
        } else {
            const auto stored = TrackingJournal::Read(FileBytes());
            EXPECT_TRUE(stored.shortest) << c.what;
            EXPECT_EQ(Names(stored.events), c.queue) << c.what;
        }
    }
}

TEST_F(Journal, EveryChangeIsInTheFileWhenItReturnsAndTheFileStaysShort) {
    journal.Open(file, queue);
    EXPECT_FALSE(std::filesystem::exists(file));
    size_t longest = 0;
    int next = 0;
    // A queue that fills faster than it drains, then drains: the shape of a long time offline.
    for (int round = 0; round < 60; ++round) {
        // Each round adds seven events and removes five, so the queue grows by two a round and
        // holds 120 after the 60 rounds.
        for (int i = 0; i < 7; ++i) {
            Add("e" + std::to_string(next++));
            ASSERT_EQ(Stored(), Names(queue)) << "after adding e" << next - 1;
        }
        RemoveFront(5);
        ASSERT_EQ(Stored(), Names(queue)) << "after a batch in round " << round;
        longest = std::max(longest, FileLines());
    }
    while (!queue.empty()) {
        RemoveFront(std::min<size_t>(5, queue.size()));
        ASSERT_EQ(Stored(), Names(queue));
        longest = std::max(longest, FileLines());
        // The bound follows the current queue, not its peak: with 10 events left the file may have
        // at most 84 lines.
        EXPECT_LE(FileLines(), 2 * queue.size() + 64) << "compacted as batches leave";
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "an empty queue leaves no file";
    // Without rewrites the 60 rounds alone would leave 420 event lines, 60 removals and a header,
    // 481 lines in all; the limit here is 304.
    EXPECT_LE(longest, 2 * 120 + 64u);

    // Events queued before the file was known come after the stored ones.
    Add("stored");
    TrackingJournal::Queue early{Event("early")};
    TrackingJournal reopened;
    // Open puts the stored events in front of those already in the queue and writes the joined
    // list back, so the file holds both.
    reopened.Open(file, early);
    EXPECT_EQ(Names(early), (std::vector<std::string>{"stored", "early"}));
    EXPECT_EQ(Stored(), Names(early));
}

TEST_F(Journal, AFailedWriteIsLoggedOnceAndTheNextChangeWritesTheWholeQueue) {
    journal.Open(file, queue);
    Add("a");
    // A folder in the way of the file: appends and the atomic rename both fail.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in-the-way");
    {
        CapturedLog log;
        Add("b");
        Add("c");
        RemoveFront(1);
        // Three changes fail in a row, two appends and a removal, yet one error is logged;
        // otherwise a full disk would add a line for each event.
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const auto& line) { return line.first == engine::LogLevel::ERROR; }),
                  1);
        EXPECT_TRUE(log.Contains("tracking.bin")) << log.lines.front().second;
    }
    std::filesystem::remove_all(file);
    CapturedLog log;
    // The queue has not changed since the last failure. CatchUp writes because the file is known
    // to be behind, and it writes the whole queue, b and c, since none of the failed changes can
    // be appended one by one any more.
    journal.CatchUp(queue);  // on pause or on the way out
    EXPECT_EQ(Stored(), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(log.Contains("the event queue is written again"));
    // An ordinary append must work again after the full rewrite, without losing or repeating b and
    // c.
    Add("d");
    EXPECT_EQ(Stored(), (std::vector<std::string>{"b", "c", "d"}));
}
