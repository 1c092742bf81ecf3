// game --record and --replay: a recorded run played back ends with the same frame count, state hash and
// result every time, from the save files it began with; a recording that was tampered with or is
// malformed is refused, naming the file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// "recorded: 2210 frames, state hash 9f3a04c2d1e5b6a7 (...)" or "replayed: ...": frames and hash.
std::string Outcome(const std::string& out, const std::string& word) {
    const size_t at = out.find(word + ": ");
    const size_t hash = at == std::string::npos ? at : out.find("state hash ", at);
    if (hash == std::string::npos) return "(none in: " + out + ")";
    const size_t end = hash + std::string("state hash ").size() + 16;
    return out.substr(at + word.size() + 2, end - (at + word.size() + 2));
}

// The lines of a run's output that report levels, money and the summary.
std::string Report(const std::string& out) {
    std::istringstream lines(out);
    std::string line, report;
    while (std::getline(lines, line))
        if (line.find("  PullPin") != std::string::npos || line.starts_with("played ")) report += line + "\n";
    return report;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

}  // namespace

TEST(Replay, ARecordedRunReplaysToTheSameEndEveryTimeFromTheSavesItBeganWith) {
    ScratchFolder folder;
    const fs::path saves = folder.Path() / "saves";
    // The second recording begins on the first one's progress and money: its replay must too.
    for (int recording = 0; recording < 2; ++recording) {
        const fs::path file = folder.Path() / ("run" + std::to_string(recording) + ".replay");
        GameProcess recorded(folder.Path(), saves.string(), {"--level", "PullPin02", "--record", file.string()});
        ASSERT_EQ(recorded.Wait(120), 0) << recorded.Err();
        const std::string expected = Outcome(recorded.Out(), "recorded");
        EXPECT_NE(Report(recorded.Out()).find("WIN"), std::string::npos) << recorded.Out();
        for (int replay = 0; replay < (recording == 0 ? 3 : 1); ++replay) {
            GameProcess played(folder.Path(), (folder.Path() / ("replay" + std::to_string(recording) +
                                                                std::to_string(replay))).string(),
                               {"--replay", file.string()});
            ASSERT_EQ(played.Wait(120), 0) << played.Err();
            EXPECT_EQ(Outcome(played.Out(), "replayed"), expected);
            EXPECT_EQ(Report(played.Out()), Report(recorded.Out()));
        }
    }
}

TEST(Replay, ARecordingThatDoesNotMatchOrDoesNotReadIsRefused) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "run.replay";
    GameProcess recorded(folder.Path(), (folder.Path() / "saves").string(),
                         {"--level", "PullPin02", "--record", file.string()});
    ASSERT_EQ(recorded.Wait(120), 0) << recorded.Err();
    const std::string good = ReadText(file);

    // Without its touches the level is not won where the recording says it ended.
    std::istringstream lines(good);
    std::string line, untouched;
    while (std::getline(lines, line))
        if (!line.starts_with("input ")) untouched += line + "\n";
    const fs::path tampered = folder.Path() / "untouched.replay";
    WriteText(tampered, untouched);
    GameProcess played(folder.Path(), (folder.Path() / "replay").string(), {"--replay", tampered.string()});
    EXPECT_EQ(played.Wait(120), 1);
    EXPECT_NE(played.Err().find("did not end as recorded"), std::string::npos) << played.Err();

    const size_t firstInput = good.find("\ninput ") + 1;
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // after the file name
    };
    const Case cases[] = {
        {"not a recording", "{\"levels\": []}\n", ":1: not a recording"},
        {"a bad event", good.substr(0, firstInput) + "input 12 press 0 1 2\n", ": input: needs a frame"},
        {"events out of order", good.substr(0, firstInput) + "input 12 down 0 1 2\ninput 11 up 0 1 2\n",
         ": input: frame 11 comes after frame 12"},
        {"bad save bytes", "FGREPLAY1\nsave game.bin !!!\n", ":2: save game.bin: the bytes are not base-64"},
        {"a save outside the folder", "FGREPLAY1\nsave ../x AAAA\n", ":2: save: needs a plain file name"},
        {"something after the end", good + "input 1 down 0 1 2\n", ": nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        const fs::path bad = folder.Path() / "bad.replay";
        WriteText(bad, c.text);
        GameProcess refused(folder.Path(), (folder.Path() / "refused").string(), {"--replay", bad.string()});
        EXPECT_EQ(refused.Wait(60), 1) << c.what;
        EXPECT_NE(refused.Err().find(bad.string() + ":"), std::string::npos) << c.what << ": " << refused.Err();
        EXPECT_NE(refused.Err().find(c.error), std::string::npos) << c.what << ": " << refused.Err();
    }
}
