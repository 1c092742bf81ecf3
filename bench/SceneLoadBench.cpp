// Scene and template loading: a generated 1,000-node level read synchronously, and a 20-node
// template instantiated from its compiled form (what a bullet pool does) against reading it anew.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/BlueprintCompiler.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/scene/SceneManager.h"

namespace {

// Generates JSON scenes and templates into a temporary folder and times the engine turning them
// into live nodes. The component classes give the loader varied work: plain fields, a vector,
// references between nodes and components, and a stored call. The Json functions build the text
// from the bottom up, component, then node, then whole file, and BenchData writes the results to
// disk the first time a benchmark asks for the folder. The benchmarks then load the scene, only
// compile it, or instantiate the template repeatedly, with cleanup kept outside the timed part.
class Body : public engine::Component {
public:
    float speed = 0;
    std::string label;
    glm::vec3 offset{0};
    engine::Ref<engine::Node> target;
    static void Describe(engine::TypeBuilder& t) {
        // These names are the keys BodyJson writes under "fields", so a rename has to be made in
        // both places.
        t.Field<&Body::speed>("speed").Field<&Body::label>("label").Field<&Body::offset>("offset").Field<&Body::target>("target");
    }
};

class Stats : public engine::Component {
public:
    int hp = 0;
    glm::vec4 tint{1};
    std::vector<int> steps;
    void Damage(int amount) { hp -= amount; }
    static void Describe(engine::TypeBuilder& t) {
        // Damage is registered by name because LinkJson's "onHit" entry refers to it as a string,
        // with the argument 1.
        t.Field<&Stats::hp>("hp").Field<&Stats::tint>("tint").Field<&Stats::steps>("steps").Operation<&Stats::Damage>("Damage");
    }
};

// Exercises references to a component rather than a node: both the field and the stored call point
// at a Stats by its id.
class Link : public engine::Component {
public:
    engine::Ref<Stats> stats;
    engine::PersistentCalls onHit;
    static void Describe(engine::TypeBuilder& t) { t.Field<&Link::stats>("stats").Field<&Link::onHit>("onHit"); }
};

}  // namespace

// The registered strings are the "type" values in the generated JSON and must match them exactly.
ENGINE_REGISTER_COMPONENT(Body, "Bench.Body")
ENGINE_REGISTER_COMPONENT(Stats, "Bench.Stats")
ENGINE_REGISTER_COMPONENT(Link, "Bench.Link")

namespace {

// The target is written as "#n" plus the index, matching the node ids NodeJson hands out. For i =
// 9 and targetIndex = 0 the speed is 2, the label "n9" and the target "#n0".
std::string BodyJson(int i, int targetIndex) {
    std::string json = R"({"type": "Bench.Body", "fields": {"speed": )";
    json.append(std::to_string(i % 7)).append(R"(, "label": "n)").append(std::to_string(i));
    json.append(R"(", "offset": [1, 2, 3], "target": "#n)").append(std::to_string(targetIndex));
    return json.append(R"("}})");
}

// The component carries an id of its own so that Link references and a template instance's
// overrides can address it.
std::string StatsJson(const std::string& id) {
    return R"({"type": "Bench.Stats", "id": ")" + id + R"(", "fields": {"hp": 10, "tint": [1, 0.5, 0.5, 1], "steps": [1, 2, 3]}})";
}

std::string LinkJson(const std::string& statsId) {
    return R"({"type": "Bench.Link", "fields": {"stats": "#)" + statsId + R"(", "onHit": [{"target": "#)" + statsId +
           R"(", "operation": "Damage", "argument": 1}]}})";
}

// A node with 2 or 3 components; ids are "n<i>" for the node and "s<i>" for its stats.
std::string NodeJson(int i, int targetIndex, const std::string& children) {
    const std::string id = std::to_string(i);
    const std::string statsId = "s" + id;
    std::string json = R"({"id": "n)";
    json.append(id).append(R"(", "name": "Node)").append(id).append(R"(", "position": [)").append(id);
    json.append(R"(, 0, 0], "components": [)").append(BodyJson(i, targetIndex));
    json.append(", ").append(StatsJson(statsId));
    // Even-numbered nodes get the third component, which refers to the Stats of the same node, so
    // "#s4" is used only inside node n4.
    if (i % 2 == 0) json.append(", ").append(LinkJson(statsId));
    json.append("]");
    if (!children.empty()) json.append(R"(, "children": [)").append(children).append("]");
    return json.append("}");
}

// A 20-node template: a root with four arms of four nodes each, and three loose children.
std::string TwentyNodeTemplate() {
    int next = 1;
    std::string children;
    // Inner nodes take their numbers before their arm does: the first arm is n4 holding n1 to n3,
    // and the last is n16 holding n13 to n15. The loose children are then n17 to n19, which with
    // root n0 makes 20.
    for (int arm = 0; arm < 4; ++arm) {
        std::string inner;
        for (int k = 0; k < 3; ++k) inner += (k ? ", " : "") + NodeJson(next++, 0, "");
        children += (arm ? ", " : "") + NodeJson(next++, 0, inner);
    }
    for (int k = 0; k < 3; ++k) children += ", " + NodeJson(next++, 0, "");
    return R"({"root": )" + NodeJson(0, 0, children) + "}";
}

// 1,000 nodes: 40 groups of a parent with 19 children, and 40 instances of a 5-node template.
std::string ThousandNodeScene() {
    std::string nodes;
    int next = 0;
    for (int group = 0; group < 40; ++group) {
        // The parent takes its number before its children, so group 1 is n20 with children n21 to
        // n39. Its index must be known first because each child's Body targets it.
        const int parent = next++;
        std::string children;
        for (int k = 0; k < 19; ++k) {
            children += (k ? ", " : "") + NodeJson(next, parent, "");
            ++next;
        }
        nodes += (group ? ", " : "") + NodeJson(parent, parent, children);
        // Each group also adds one template instance, with its own "prop" id and an override
        // setting hp to 99 on "s0", the Stats of the template's root. The total is 40 * 20 + 40 *
        // 5 = 1,000 nodes.
        nodes += R"(, {"template": "Templates/Prop", "id": "prop)" + std::to_string(group) + R"(", "position": [0, )" +
                 std::to_string(group) + R"(, 0], "overrides": {"s0": {"hp": 99}}})";
    }
    return R"({"nodes": [)" + nodes + "]}";
}

// Root n0 with children n1 to n4. The count of five is part of the 1,000 nodes in
// ThousandNodeScene, and the root's "s0" is the id its overrides name.
std::string FiveNodeTemplate() {
    std::string children;
    for (int k = 1; k < 5; ++k) children += (k > 1 ? ", " : "") + NodeJson(k, 0, "");
    return R"({"root": )" + NodeJson(0, 0, children) + "}";
}

// The generated data folder, made once for the whole run.
struct BenchData {
    std::filesystem::path root;
    BenchData() {
        // The process id in the folder name keeps benchmark processes running at the same time
        // from sharing, or deleting, each other's data.
        root = std::filesystem::temp_directory_path() / ("scene_bench_" + std::to_string(::getpid()));
        Write("Layers.json", R"({"layers": ["Default"]})");
        Write("Templates/Prop.json", FiveNodeTemplate());
        Write("Templates/Twenty.json", TwentyNodeTemplate());
        Write("Scenes/Thousand.json", ThousandNodeScene());
    }
    ~BenchData() { std::filesystem::remove_all(root); }
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((root / file).parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a benchmark opens the file.
        std::ofstream(root / file) << text;
    }
    static const BenchData& Get() {
        // Built on the first call and destroyed at normal program exit, which is when the folder
        // is removed. Every benchmark therefore reads the same files.
        static const BenchData data;
        return data;
    }
};

void BM_SceneLoadSync1000(benchmark::State& state) {
    engine::World world;
    auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, BenchData::Get().root));
    for (auto _ : state) {
        engine::Scene* scene = scenes->LoadScene("Thousand");
        // After SkipWithError the loop must be left by hand, since the library does not end the
        // current iteration itself.
        if (!scene) {
            state.SkipWithError("the generated scene did not load");
            break;
        }
        // Unloading and the tick after it run with the clock stopped, so the result covers
        // LoadScene alone and scenes do not pile up from one iteration to the next.
        state.PauseTiming();
        world.UnloadScene(scene);
        world.Tick(0.016f);
        state.ResumeTiming();
    }
    // Reported as nodes per second; the factor must follow the node count of ThousandNodeScene.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SceneLoadSync1000)->Unit(benchmark::kMillisecond);

// Reading and checking alone; the rest of a load is building the objects and activating them.
void BM_SceneCompile1000(benchmark::State& state) {
    engine::AssetStore store(BenchData::Get().root);
    std::string error;
    for (auto _ : state) {
        // A new blueprint each time, so no iteration compiles into one that is already filled.
        engine::Blueprint blueprint;
        if (!engine::CompileSceneFile(store, "Scenes/Thousand.json", blueprint, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(blueprint.nodes.data());
    }
}
BENCHMARK(BM_SceneCompile1000)->Unit(benchmark::kMillisecond);

// Shared body of the two template benchmarks. With reread false, each iteration instantiates the
// template loaded once before the loop; with true, it first loads the template again, and that
// load is timed too.
void InstantiateTwenty(benchmark::State& state, bool reread) {
    engine::World world;
    auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(BenchData::Get().root));
    engine::Scene* scene = world.CreateScene("Pool");
    engine::Node* parent = scene->CreateNode("Parent");
    std::string error;
    // A failed load is not reported here: a null result is caught by the source check in the loop.
    const engine::NodeTemplate* cached = store->Load<engine::NodeTemplate>("Templates/Twenty", &error);
    int made = 0;
    for (auto _ : state) {
        // Declared outside the if block so that the reread template outlives the Instantiate call
        // that uses it through source.
        std::unique_ptr<engine::NodeTemplate> fresh;
        if (reread) {
            // A store made anew for each iteration cannot hold a template loaded by an earlier
            // one, so the file really is read again.
            engine::AssetStore own(BenchData::Get().root);
            fresh = engine::NodeTemplate::LoadAsset(own, "Templates/Twenty", error);
        }
        const engine::NodeTemplate* source = reread ? fresh.get() : cached;
        if (!source || !engine::Instantiate(world, *source, parent)) {
            state.SkipWithError("the template did not instantiate");
            break;
        }
        // Every 256 instances, 5,120 nodes, the shared parent is destroyed and replaced off the
        // clock. This bounds the size of the world during long runs while pausing the timer only
        // rarely. The new parent must be assigned before the next Instantiate, as the old pointer
        // is no longer usable.
        if (++made % 256 == 0) {
            state.PauseTiming();
            world.Destroy(parent);
            world.Tick(0.016f);
            parent = scene->CreateNode("Parent");
            state.ResumeTiming();
        }
    }
    // Counts nodes, not instances, so the rate can be set beside that of the scene load.
    state.SetItemsProcessed(state.iterations() * 20);
}

void BM_SceneInstantiateTemplate20(benchmark::State& state) { InstantiateTwenty(state, false); }
BENCHMARK(BM_SceneInstantiateTemplate20)->Unit(benchmark::kMicrosecond);

// The same with the file read and checked for every instance: what compiling once saves.
void BM_SceneInstantiateTemplate20Reread(benchmark::State& state) { InstantiateTwenty(state, true); }
BENCHMARK(BM_SceneInstantiateTemplate20Reread)->Unit(benchmark::kMicrosecond);

}  // namespace
