#pragma once
// What a mini-game touched, told by the other node's name: the name in lower case, to look for the
// level's words in ("obstacle", "paper", "money"...).
#include <string>

namespace engine {
class Node;
}

namespace Helpers {

std::string LowerName(const engine::Node& node);

}  // namespace Helpers
