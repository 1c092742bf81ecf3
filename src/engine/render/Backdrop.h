#pragma once
// The background of a level kind: a vertical gradient over the whole view with a faint pattern
// (bathroom tiles behind pull-the-pin rooms, bubbles behind the bubble level), drawn behind
// everything the level's camera sees. The last active backdrop of the loaded scenes is the one drawn.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

enum class BackdropPattern { NONE = 0, DOTS = 1, STRIPES = 2, TILES = 3 };
const std::vector<std::pair<std::string, int>>& EnumNames(BackdropPattern);

class Backdrop : public Component {
public:
    glm::vec4 topColor{0.55f, 0.75f, 0.95f, 1};    // RGBA 0..1 at the top of the view
    glm::vec4 bottomColor{0.85f, 0.92f, 1, 1};     // at the bottom
    BackdropPattern pattern = BackdropPattern::NONE;
    float patternCells = 12;                       // pattern cells over the view's height

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
