#pragma once
// A value over time drawn through keys, for level data that shapes a motion (a jump's height over its
// time, a slide's progress): `{"keys": [[0, 0], [0.5, 1], [1, 0]]}`, each key [time, value] in time
// order.
//
// Between keys the curve is a cubic that passes through both and never overshoots them: a key between
// a rise and a fall is a smooth top, and a run of rising keys never dips. Before the first key and
// after the last the curve holds their values; a curve without keys is 0 everywhere.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class TypeBuilder;

struct AnimationCurve {
    std::vector<glm::vec2> keys;  // (time, value), times increasing

    float Evaluate(float time) const;

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
