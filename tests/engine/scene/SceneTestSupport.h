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

// A gate needs its target; a locked gate also a key count above 0: data checks, the derived type's
// after its base's.
class Gate : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    std::string NeedsTarget() const { return target ? "" : "the gate leads nowhere: target is not set"; }
    static void Describe(engine::TypeBuilder& t) { t.Field<&Gate::target>("target").Check<&Gate::NeedsTarget>(); }
};

class LockedGate : public Gate {
public:
    int keys = 0;
    std::string NeedsKeys() const { return keys > 0 ? "" : "keys: a locked gate needs at least 1"; }
    static void Describe(engine::TypeBuilder& t) {
        Gate::Describe(t);
        t.Field<&LockedGate::keys>("keys").Check<&LockedGate::NeedsKeys>();
    }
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
