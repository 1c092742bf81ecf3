#pragma once
// What a character is to the level: GIRL is the target to reach, MAIN_CHAR the hero the player guides.
#include <string>
#include <utility>
#include <vector>

namespace PullThePinGame {

enum class ROLE { GIRL = 0, BAD_BOY = 1, MAIN_CHAR = 2, ANIMAL = 3, TIGER = 4, BEAR = 5 };
const std::vector<std::pair<std::string, int>>& EnumNames(ROLE);

}  // namespace PullThePinGame
