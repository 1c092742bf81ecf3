#pragma once
// Every text id the game looks up, in one place, so that a test can hold the eleven language files
// to it. A screen, level or mini-game that shows a new text adds its id here and a line for it to
// every file under data/Localizations.
//
// Ids made from level names: the level host shows the intro text <first part of the level name>_1
// (upper case: every level of a mini-game shares it) and the end text END_<level name> (upper case).
#include <string>
#include <vector>

namespace TextIds {

// The level scenes the game ships, by name ("Pull_3").
const std::vector<std::string>& LevelNames();
// The intro text id of a level: "Pull_3" gives "PULL_1".
std::string IntroTextId(const std::string& levelName);
// The end text id of a level: "Pull_3" gives "END_PULL_3".
std::string EndTextId(const std::string& levelName);
// Every id: the screens' texts, the results screen's ENDING_PHRASE_1..68, and the intro and end
// texts of the levels above. Sorted, no duplicates.
const std::vector<std::string>& All();

}  // namespace TextIds
