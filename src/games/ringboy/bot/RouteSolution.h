#pragma once
// A stealth level's solution as the bot plays it: data/Bots/<Level>.json, an asset of the world's store
// by the path "Bots/<Level>". The route is a list of floor points the boy is steered to in turn:
//
//   {"route": [{"to": [4.5, 3]}, {"to": [4.5, 9], "waitSeconds": 1.5}, {"to": [7, 15]}]}
//
// `to` is the ground point (x, z); `waitSeconds` (default 0) is how long the boy stands still, in game
// seconds, before he sets off for it (to let a guard walk by).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/AssetStore.h"

namespace RingBoyGame {

struct RouteStep {
    glm::vec2 to{0};
    float waitSeconds = 0;
};

class RouteSolution : public engine::Asset {
public:
    std::vector<RouteStep> route;

    // Reads <root>/<path>.json; faults name the file and the field.
    static std::unique_ptr<RouteSolution> LoadAsset(engine::AssetStore& store, const std::string& path,
                                                    std::string& error);
    // The same from text; source names it in faults.
    static std::unique_ptr<RouteSolution> Parse(const std::string& text, const std::string& source, std::string& error);
};

}  // namespace RingBoyGame
