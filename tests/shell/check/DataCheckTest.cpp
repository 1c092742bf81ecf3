// The data check of `game --check`: the game's own data passes, and a copy with faults planted in
// every kind of file has each of them named with its file and field.
#include "shell/check/DataCheck.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "support/ScratchFolder.h"

namespace {

// Runs the data check on the shipped data, on a damaged copy and on a folder that does not exist.
// The damaged copy gets fourteen faults, planted by Edit or by writing, appending to and removing
// files, and each shows up as one line of the report. The whole list is compared, so an extra
// fault, a missing one, a changed wording or a different order fails the test.
std::string Read(const std::filesystem::path& file) {
    std::string text;
    platform::ReadFileBytes(file, text, nullptr);
    return text;
}

// Replaces the first `from` in `file` by `to`; the test fails when the file has no `from`.
void Edit(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const size_t at = text.find(from);
    // A fatal assertion leaves just this helper; the calling test runs on, with that fault not
    // planted.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(DataCheck, TheGamesOwnDataHasNoFault) {
    const DataCheck::Report report = DataCheck::Check(GAME_DATA_DIR);
    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // faults.
    EXPECT_EQ(report.faults, std::vector<std::string>{});
    // Keeps the test from passing when the check found hardly any files to look at.
    EXPECT_GT(report.filesChecked, 40u);
}

TEST(DataCheck, EveryFaultOfEveryKindOfFileIsNamedWithItsFileAndField) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::copy(GAME_DATA_DIR, data, std::filesystem::copy_options::recursive);
    // The new name follows Sample, which is at index 1, so the fault is reported at scenes[2].
    Edit(data / "Scenes/list.json", R"("Sample")", R"("Sample", "PullPin99")");
    Edit(data / "Scenes/Sample.json", R"({"name": "Camera", )", R"({"name": "Camera", "tagg": 1, )");
    Edit(data / "Scenes/Sample.json", R"("orthographicSize": 5)", R"("orthographicSize": "five")");
    // The scene stays valid; the fault appears in the bot file, whose first step still names
    // Pins/Lift.
    Edit(data / "Scenes/PullPin02.json", R"("name": "Lift")", R"("name": "Elevator")");
    // Characters does exist in the scene but is the wrong kind of node, a different fault from a
    // name that is not found.
    Edit(data / "Bots/PullPin03.json", R"("Pins/Cave")", R"("Characters")");
    std::ofstream(data / "Bots/PullPin98.json") << R"({"steps": [{"pin": "Pins/A"}]})";
    std::ofstream(data / "Bots/Sample.json") << R"({"moves": []})";
    Edit(data / "Bots/RingBoy01.json", R"({"to": [7.4, 2.3]})", R"({"to": "start"})");
    std::ofstream(data / "UI/Views/Note.json") << R"({"title": "a view without its root"})";
    // The text breaks off after 28 characters, so the parser reports the end of input at column
    // 29.
    std::ofstream(data / "Templates/PullPin/Broken.json") << R"({"root": {"name": "Broken", )";
    // Renaming the id leaves DIVE_1 without a text. The extra id DIVE_ONE is not expected to be
    // reported.
    Edit(data / "Localizations/FR.txt", "DIVE_1|", "DIVE_ONE|");
    std::ofstream(data / "Localizations/FR.txt", std::ios::app) << "a line without its bar\n";
    std::filesystem::remove(data / "Localizations/VI.txt");
    Edit(data / "Config/data.bin", R"("levelsData":["Sample")", R"("levelsData":["Sample","Bonus")");

    const DataCheck::Report report = DataCheck::Check(data);
    // The order is the report's own, not that of the edits above: the bot files come before the
    // scene files, for example.
    const std::vector<std::string> expected = {
        "Scenes/list.json: scenes[2]: Scenes/PullPin99.json is missing",
        R"(Bots/PullPin02.json: steps[0].pin: no node "Pins/Lift" in Scenes/PullPin02.json)",
        R"(Bots/PullPin03.json: steps[1].pin: "Characters" in Scenes/PullPin03.json is neither a pin nor a mirror )"
        "with its display",
        "Bots/PullPin98.json: its level Scenes/PullPin98.json is missing",
        "Bots/RingBoy01.json: route[0].to: expected a floor point [x, z]",
        R"(Bots/Sample.json: not a bot file (an object with one of the keys "route", "steps"))",
        "Scenes/Sample.json: nodes[0].tagg: unknown key (expected one of id, name, tag, layer, active, position, "
        "rotation, scale, components, children)",
        "Scenes/Sample.json: nodes[0].components[0] (Camera).fields.orthographicSize: expected float, got text",
        "Templates/PullPin/Broken.json: bad JSON: parse error at line 1, column 29: syntax error while parsing "
        "object key - unexpected end of input; expected string literal",
        R"(UI/Views/Note.json: not a view {"root": node})",
        "Localizations/VI.txt: missing (a language of Localizations/Languages.json)",
        R"(Localizations/FR.txt: a line without its bar - no "|" between the id and the text)",
        "Localizations/FR.txt: no text for the id DIVE_1",
        R"(Config/data.bin: levelsData[1]: no scene "Bonus" in Scenes/list.json)",
    };
    EXPECT_EQ(report.faults, expected);
}

TEST(DataCheck, AMissingFolderIsNamedAsMissing) {
    ScratchFolder scratch;
    const DataCheck::Report report = DataCheck::Check(scratch.Path() / "nowhere");
    EXPECT_EQ(report.faults, std::vector<std::string>{(scratch.Path() / "nowhere").string() + ": missing folder"});
}
