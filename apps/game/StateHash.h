#pragma once
// A fingerprint of the state a run ended in, for telling whether a replay ended where its recording
// did: FNV-1a, 64 bits, as 16 hex digits, over the frame count, the completed levels (their name
// hashes, sorted), the money, the gift bar, the autoplay's lines of level results, and every live
// scene's name and, depth first, each node's name, active flag and local position, rotation and scale
// as bit patterns. Floats are taken bit for bit: the same build on any machine gives the same digits,
// and a replay that drifted by one rounding somewhere does not.
#include <string>

namespace engine {
class World;
}

std::string StateHash(engine::World& world, const std::string& levelResults);
