#pragma once
// Component types the scene tests build from data, the journal their hooks write to, and a world
// that loads from the fixtures in tests/data/scenes.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/scene/SceneManager.h"

namespace scenetest {

// Every hook of a Probe, as "<label>.<hook>", in the order they ran.
std::vector<std::string>& Journal();

class Probe : public engine::Component {
public:
    std::string label;
    void OnCreate() override { Journal().push_back(label + ".create"); }
    void OnEnable() override { Journal().push_back(label + ".enable"); }
    void OnDisable() override { Journal().push_back(label + ".disable"); }
    void OnDestroy() override { Journal().push_back(label + ".destroy"); }
    static void Describe(engine::TypeBuilder& t) { t.Field<&Probe::label>("label"); }
};

class Counter : public engine::Component {
public:
    int count = 0;
    std::string lastWord;
    engine::Ref<engine::Node> marked;
    void Add(int n) { count += n; }
    void Say(const std::string& word) { lastWord = word; }
    void Mark(engine::Node* node) { marked = node; }
    void Bump() { ++count; }
    static void Describe(engine::TypeBuilder& t) {
        t.Field<&Counter::count>("count")
            .Operation<&Counter::Add>("Add")
            .Operation<&Counter::Say>("Say")
            .Operation<&Counter::Mark>("Mark")
            .Operation<&Counter::Bump>("Bump");
    }
};

// Cannot be played without a target that holds a Probe: a fault of its data that only the built
// nodes show.
class Picky : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    std::string DataFault() const override {
        if (!target) return "target is not set";
        return target->GetComponentInChildren<Probe>(true) ? "" : "target \"" + target->Name() + "\" holds no Probe";
    }
    static void Describe(engine::TypeBuilder& t) { t.Field<&Picky::target>("target"); }
};

enum class Mood { CALM = 0, ANGRY = 3 };
const std::vector<std::pair<std::string, int>>& EnumNames(Mood);

struct Waypoint {
    glm::vec3 position{0};
    float wait = 0;
    static void Describe(engine::TypeBuilder& t) { t.Field<&Waypoint::position>("position").Field<&Waypoint::wait>("wait"); }
};

// One field of every kind data can give.
class Mover : public engine::Component {
public:
    bool flying = false;
    int lives = 3;
    float speed = 1;
    double weight = 0;
    std::string label;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    glm::quat turn{1, 0, 0, 0};
    engine::Rect area;
    Mood mood = Mood::CALM;
    Mood otherMood = Mood::CALM;
    std::vector<int> steps;
    std::vector<Waypoint> path;
    Waypoint home;
    engine::Ref<engine::Node> target;
    engine::Ref<Counter> counter;
    engine::Ref<engine::NodeTemplate> spawn;
    engine::PersistentCalls onHit;
    static void Describe(engine::TypeBuilder& t);
};

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(GAME_TEST_DATA_DIR) / "scenes"; }

struct SceneWorld {
    engine::World world;
    engine::SceneManager* scenes;
    explicit SceneWorld(const std::filesystem::path& root = FixtureRoot())
        : scenes(world.AddSystem(std::make_unique<engine::SceneManager>(world, root))) {
        Journal().clear();
    }
    engine::AssetStore& Store() { return *world.GetSystem<engine::AssetStore>(); }
};

}  // namespace scenetest
