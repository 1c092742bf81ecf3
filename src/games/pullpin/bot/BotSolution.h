#pragma once
// A level's solution as the bot plays it: data/Bots/<Level>.json, an asset of the world's store by the
// path "Bots/<Level>".
//
//   {"steps": [{"pin": "Pins/Lift", "action": "tap"},
//              {"pin": "Pins/HeroFloor", "action": "drag", "waitSeconds": 0.8, "distance": 0.6, "frames": 10},
//              {"action": "swipe", "from": [-1, 2], "to": [1, 2], "frames": 6}]}
//
// A swipe is a finger drawn across the level from one world point to another (to cut a rope); it
// names no pin.
//
// Steps play in order, each after the previous one has ended and `waitSeconds` more of game time have
// passed (the first one counts from the start of play).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/AssetStore.h"

namespace PullThePinGame {

struct BotStep {
    enum class Action { TAP, DRAG, SWIPE };

    // tap, drag: path of the pin's (or mirror's) node from a root of the level scene ("Pins/Lift")
    std::string pin;
    Action action = Action::TAP;
    float waitSeconds = 0;    // game seconds after the previous step before this one's touch
    float distance = 0.6f;    // drag: world units along the pin's pull direction (past its 0.5 run-out),
                              // or along a mirror's up axis
    int frames = 10;          // drag, swipe: frames the finger takes to cover its way
    glm::vec2 from{0}, to{0};  // swipe: world points where the finger goes down and comes up
};

class BotSolution : public engine::Asset {
public:
    std::vector<BotStep> steps;

    // Reads <root>/<path>.json; every fault is named with the file and the field, one a line of error.
    static std::unique_ptr<BotSolution> LoadAsset(engine::AssetStore& store, const std::string& path,
                                                  std::string& error);
    // The same from text; source names it in faults.
    static std::unique_ptr<BotSolution> Parse(const std::string& text, const std::string& source, std::string& error);
};

}  // namespace PullThePinGame
