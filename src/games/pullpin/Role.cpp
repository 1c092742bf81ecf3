/*
 * Pairs each ROLE value with its name; the numbers must stay equal to those in the enum.
 */
#include "games/pullpin/Role.h"

namespace PullThePinGame {

const std::vector<std::pair<std::string, int>>& EnumNames(ROLE) {
    static const std::vector<std::pair<std::string, int>> names{{"GIRL", 0},   {"BAD_BOY", 1}, {"MAIN_CHAR", 2},
                                                                {"ANIMAL", 3}, {"TIGER", 4},   {"BEAR", 5}};
    return names;
}

}  // namespace PullThePinGame
