#pragma once
// The data check behind `game --check [DATA]`: reads a data folder as the game would, without playing,
// and names every fault with its file and field path. It checks
//   - that every JSON file parses;
//   - the scene list (Scenes/list.json), each scene it names and every other scene file, the layer
//     table and its collision matrices;
//   - every template and view (a file {"root": node}), every animation table (under Anim/ or a file
//     with "states"), every bot solution (under Bots/: its level's scene exists and each step names a
//     pin or mirror of it), the art table, the sound table and the audio mixer;
//   - the language list (Localizations/Languages.json) with its fonts and materials, and each
//     language's text file: every line reads and every text id the game uses is there;
//   - the installed configuration (Config/data.bin, Config/GameInfo.json): it reads, and each level
//     of its level list is a scene of the scene list.
// A file or folder that should be there and is not is named as missing. Lines the loaders write to
// the log as errors while checking count as faults too.
#include <filesystem>
#include <string>
#include <vector>

namespace DataCheck {

struct Report {
    std::vector<std::string> faults;  // "file: field path: what is wrong", in the order found
    size_t filesChecked = 0;
};

Report Check(const std::filesystem::path& folder);

// Check, printed: each fault a line on standard output, then a summary line. The exit status for the
// launcher: 0 without faults, 1 with.
int Run(const std::filesystem::path& folder);

}  // namespace DataCheck
