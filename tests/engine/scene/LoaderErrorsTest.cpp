/*
 * Feeds deliberately faulty scene and template files to the loader and checks the message, the log
 * and that the world gains no scene. A test writes its JSON into the fixture's folder, builds a
 * SceneWorld on that folder, then loads by scene name or template path. Messages give the file,
 * the path inside it and the fault, and a fault in a nested template carries the path of both
 * files. The log capture runs beside this, so the text returned through the error argument can be
 * compared with what was logged.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// A data folder of its own, so each case can write the faulty file it needs beside a few good ones.
class LoaderErrors : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The folder is emptied first because an earlier run that ended before TearDown may have left
    // files under the same id.
    void SetUp() override {
        root = std::filesystem::path(testing::TempDir()) / ("scene_errors_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        // Two layers make 2 the first index out of range, which the case with "layer": 2 relies on
        // for its "index below 2".
        Write("Layers.json", R"({"layers": ["Default", "UI"]})");
        // The id "m" is what override cases can reach; "ghost" is absent, so an override of it
        // must fail.
        Write("Templates/Good.json", R"({"root": {"name": "Good", "components": [{"type": "SceneTest.Mover", "id": "m"}]}})");
        Write("Templates/Broken.json", R"({"root": {"components": [{"type": "SceneTest.Mover", "fields": {"lives": "many"}}]}})");
        // The root has a child made from this same template, so expanding it would not end unless
        // the loader notices the cycle.
        Write("Templates/Loop.json", R"({"root": {"children": [{"template": "Templates/Loop"}]}})");
        // The lambda holds this fixture's address, so the capture must not outlive the fixture.
        // Entries below or beside ERROR are dropped, which keeps the exact comparisons of the log
        // free of other output.
        previousCapture = SetLogCapture([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::ERROR) logged.emplace_back(line);
        });
    }
    // The capture goes back first, so that nothing logged from here on is appended to a fixture
    // about to be destroyed.
    void TearDown() override {
        SetLogCapture(previousCapture);
        std::filesystem::remove_all(root);
    }
    // An output stream does not create missing folders, so they are made first. Opening truncates,
    // so a second write to the same name replaces the text, and the temporary stream closes at the
    // end of its statement, which puts the text on disk before a load reads it.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    std::filesystem::path root;
    std::vector<std::string> logged;
    LogCapture previousCapture;
};

// A scene whose one node has a Counter "c" and a Mover "m2" beside the Mover whose fields the case gives.
std::string WithMoverFields(const std::string& fields) {
    // The argument is pasted in as the whole value of "fields", so it must be a complete JSON
    // value with its own braces. The Mover under test stays at components[0], which the MOVER
    // prefix counts on.
    return R"({"nodes": [{"components": [{"type": "SceneTest.Mover", "fields": )" + fields +
           R"(}, {"type": "SceneTest.Counter", "id": "c"}, {"type": "SceneTest.Mover", "id": "m2"}]}]})";
}

const std::string MOVER = "Scenes/Bad.json: nodes[0].components[0] (SceneTest.Mover).fields.";

}  // namespace

// Runs one faulty scene per case, each in a new SceneWorld, so no scene or loaded template carries
// over from the case before.
TEST_F(LoaderErrors, NameTheFileAndTheFieldAndBuildNothing) {
    struct Case {
        std::string scene;     // the text of Scenes/Bad.json
        std::string expected;  // how the message starts
    };
    // Some expected texts stop early on purpose: the unknown key message goes on with a list of
    // keys, and the JSON ones with the parser's own details. Cases built by WithMoverFields can
    // refer to "#c", a Counter, and "#m2", a Mover, to give a reference that exists but has the
    // wrong type.
    const Case cases[] = {
        {R"({"nodes": [{"components": [{"type": "Nope.Thing"}]}]})",
         R"(Scenes/Bad.json: nodes[0].components[0].type: unknown component type "Nope.Thing")"},
        {WithMoverFields(R"({"speeed": 1})"), MOVER + R"(speeed: SceneTest.Mover has no field "speeed")"},
        {WithMoverFields(R"({"speed": "fast"})"), MOVER + "speed: expected float, got text"},
        {WithMoverFields(R"({"lives": 1.5})"), MOVER + "lives: expected int, got number 1.5"},
        {WithMoverFields(R"({"offset": [1, 2]})"), MOVER + "offset: expected vec3 [x, y, z], got list of 2"},
        {WithMoverFields(R"({"mood": "SAD"})"), MOVER + R"(mood: unknown value "SAD" (one of CALM, ANGRY))"},
        {WithMoverFields(R"({"path": [{"wiat": 1}]})"), MOVER + R"(path[0].wiat: the record has no field "wiat")"},
        {WithMoverFields(R"({"target": "#nobody"})"), MOVER + R"(target: unknown id "#nobody")"},
        {WithMoverFields(R"({"target": "hero"})"), MOVER + R"(target: expected a reference "#id" or null, got text)"},
        {WithMoverFields(R"({"target": "#c"})"), MOVER + "target: #c is a component; this field takes a node"},
        {WithMoverFields(R"({"counter": "#m2"})"), MOVER + "counter: #m2 is a SceneTest.Mover, which does not fit this field"},
        {WithMoverFields(R"({"spawn": "Templates/Gone"})"), MOVER + "spawn: Templates/Gone.json: file not found"},
        {WithMoverFields(R"({"onHit": [{"target": "#c", "operation": "Fly"}]})"),
         MOVER + R"(onHit[0].operation: SceneTest.Counter has no operation "Fly")"},
        {WithMoverFields(R"({"onHit": [{"target": "#c", "operation": "Add", "argument": "two"}]})"),
         MOVER + "onHit[0].argument: expected int, got text"},
        {WithMoverFields(R"({"onHit": [{"target": "#c", "operation": "Bump", "argument": 1}]})"),
         MOVER + "onHit[0].argument: Bump takes no argument from data"},
        {WithMoverFields(R"({"onHit": [{"target": "#gone", "operation": "Bump"}]})"),
         MOVER + R"(onHit[0].target: unknown id "#gone")"},
        {R"({"nodes": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         R"(Scenes/Bad.json: nodes[1].children[0].id: duplicate id "a" (first at nodes[0].id))"},
        {R"({"nodes": [{"layer": "Water"}]})", R"(Scenes/Bad.json: nodes[0].layer: unknown layer "Water")"},
        {R"({"nodes": [{"layer": 2}]})", "Scenes/Bad.json: nodes[0].layer: expected a layer name or an index below 2"},
        {R"({"nodes": [{"positon": [0, 0, 0]}]})", "Scenes/Bad.json: nodes[0].positon: unknown key (expected one of id, name"},
        {R"({"nodes": {}})", "Scenes/Bad.json: nodes: expected a list of nodes, got record"},
        {R"({"nodes": [)", "Scenes/Bad.json: bad JSON: parse error at line 1"},
        {R"({"nodes": [{"position": [1e999, 0, 0]}]})", "Scenes/Bad.json: bad JSON: number overflow parsing '1e999'"},
        {R"({"nodes": [{"template": "Templates/Gone"}]})",
         "Scenes/Bad.json: nodes[0].template: Templates/Gone.json: file not found"},
        {R"({"nodes": [{"template": "Templates/Broken"}]})",
         "Scenes/Bad.json: nodes[0].template: Templates/Broken.json: root.components[0] (SceneTest.Mover).fields.lives: "
         "expected int, got text"},
        {R"({"nodes": [{"template": "Templates/Loop"}]})",
         R"(Scenes/Bad.json: nodes[0].template: Templates/Loop.json: root.children[0].template: template "Templates/Loop" includes itself)"},
        {R"({"nodes": [{"template": "Templates/Good", "overrides": {"ghost": {}}}]})",
         R"(Scenes/Bad.json: nodes[0].overrides.ghost: template "Templates/Good" has no id "ghost")"},
        {R"({"nodes": [{"template": "Templates/Good", "overrides": {"m": {"sped": 1}}}]})",
         R"(Scenes/Bad.json: nodes[0].overrides.m.sped: SceneTest.Mover has no field "sped")"},
        {R"({"nodes": [{"template": "Templates/Good", "components": []}]})",
         "Scenes/Bad.json: nodes[0].components: unknown key"},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the scene text is what tells a failed one from the
        // others.
        SCOPED_TRACE(c.scene);
        Write("Scenes/Bad.json", c.scene);
        SceneWorld w(root);
        // Drops whatever building the world logged, so that the comparison below sees the load
        // alone.
        logged.clear();
        std::string error;
        EXPECT_EQ(w.scenes->LoadScene("Bad", &error), nullptr);
        EXPECT_TRUE(error.starts_with(c.expected)) << error;
        // One entry, equal to the whole returned text and not just to its expected start.
        EXPECT_EQ(logged, std::vector<std::string>{error});
        // The one scene left is the world's persistent scene.
        EXPECT_EQ(w.world.SceneCount(), 1u);
    }
}

TEST_F(LoaderErrors, MissingSceneFileAndBrokenTemplateInstantiation) {
    SceneWorld w(root);
    std::string error;
    EXPECT_EQ(w.scenes->LoadScene("Missing", &error), nullptr);
    EXPECT_EQ(error, "Scenes/Missing.json: file not found");

    Node* parent = w.world.CreateScene("Live")->CreateNode("Parent");
    // The failed load above may have logged too; its entry must not count against Instantiate.
    logged.clear();
    EXPECT_EQ(Instantiate(w.world, "Templates/Broken", parent, &error), nullptr);
    // The path starts at the template itself, as there is no scene file around it to name, unlike
    // the same fault met through Scenes/Bad.json.
    EXPECT_EQ(error, "Templates/Broken.json: root.components[0] (SceneTest.Mover).fields.lives: expected int, got text");
    EXPECT_EQ(logged, std::vector<std::string>{error});
    // The parent is live, so a half-built instance would show up here as a child.
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(LoaderErrors, AFileWithSeveralFaultsNamesEveryOne) {
    Write("Scenes/Bad.json", R"({"nodes": [
        {"components": [{"type": "Nope.Thing"}, {"type": "SceneTest.Mover", "fields": {"speed": "fast", "lives": 1.5}}]},
        {"layer": "Water", "children": [{"positon": [0, 0, 0]}]},
        {"template": "Templates/Broken"},
        {"template": "Templates/Good", "overrides": {"ghost": {}}}]})");
    SceneWorld w(root);
    logged.clear();
    std::string error;
    EXPECT_EQ(w.scenes->LoadScene("Bad", &error), nullptr);
    // The order is not plain file order: faults of types, layers, keys and templates come before
    // those of field values and overrides, so nodes[2] stands before nodes[0].components[1].
    // Within one component the order is that of the data: speed before lives, although Mover
    // describes lives first.
    const std::vector<std::string> expected = {
        R"(Scenes/Bad.json: nodes[0].components[0].type: unknown component type "Nope.Thing")",
        R"(Scenes/Bad.json: nodes[1].layer: unknown layer "Water")",
        "Scenes/Bad.json: nodes[1].children[0].positon: unknown key",
        "Scenes/Bad.json: nodes[2].template: Templates/Broken.json: root.components[0] (SceneTest.Mover).fields.lives: "
        "expected int, got text",
        "Scenes/Bad.json: nodes[0].components[1] (SceneTest.Mover).fields.speed: expected float, got text",
        "Scenes/Bad.json: nodes[0].components[1] (SceneTest.Mover).fields.lives: expected int, got number 1.5",
        R"(Scenes/Bad.json: nodes[3].overrides.ghost: template "Templates/Good" has no id "ghost")",
    };
    std::vector<std::string> lines;
    for (size_t start = 0; start < error.size();) {
        // The last line has no newline, so find gives npos and min turns it into the size. For
        // "ab\ncd" the first end is 2 and start becomes 3; then end is 5, "cd" is taken and start
        // becomes 6, which ends the loop.
        const size_t end = std::min(error.find('\n', start), error.size());
        lines.push_back(error.substr(start, end - start));
        start = end + 1;
    }
    // Stops the test on a mismatch, because the loop below indexes expected by the position in
    // lines.
    ASSERT_EQ(lines.size(), expected.size()) << error;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i];
    EXPECT_EQ(logged, std::vector<std::string>{error}) << "one log entry for the file";
    EXPECT_EQ(w.world.SceneCount(), 1u) << "nothing built";
}

// A component whose data the built nodes show to be unplayable fails the load, synchronous or in the
// background, before any of the scene's hooks run; given what it needs, the same scene loads.
TEST_F(LoaderErrors, AComponentsDataFaultFailsTheLoadNamingTheNode) {
    // The %s is a mark that withBoxes replaces, not a printf format. The Probe "other" sits in a
    // root apart from the fault, so its silence shows that the whole scene was held back.
    const std::string scene = R"({"nodes": [
        {"name": "Level", "children": [
          {"name": "Game", "components": [{"type": "SceneTest.Picky", "fields": {"target": "#boxes"}}]},
          {"name": "Boxes", "id": "boxes", "children": [%s]}]},
        {"components": [{"type": "SceneTest.Probe", "fields": {"label": "other"}}]}]})";
    // The failing node is named by its path from the root, and the text after the colon is what
    // Picky::DataFault returns.
    const std::string expected = R"(Scenes/Bad.json: node "Level/Game" (SceneTest.Picky): target "Boxes" holds no Probe)";
    // Swaps the two characters of "%s" for the given child nodes; an empty string leaves Boxes
    // with no children. The mark must be there, since replace throws when find returns npos.
    auto withBoxes = [&](const std::string& children) {
        std::string text = scene;
        text.replace(text.find("%s"), 2, children);
        return text;
    };
    Write("Scenes/Bad.json", withBoxes(""));
    {
        SceneWorld w(root);
        logged.clear();
        std::string error;
        EXPECT_EQ(w.scenes->LoadScene("Bad", &error), nullptr);
        EXPECT_EQ(error, expected);
        EXPECT_EQ(logged, std::vector<std::string>{expected});
        EXPECT_EQ(w.world.SceneCount(), 1u);
        EXPECT_TRUE(Journal().empty());

        const std::shared_ptr<SceneLoad> load = w.scenes->LoadSceneAsync("Bad");
        // The limit of five frames turns a load that does not finish into a failed check instead
        // of an endless loop.
        for (int i = 0; i < 5 && !load->isDone; ++i) w.world.Tick(0.02f);
        EXPECT_TRUE(load->isDone);
        EXPECT_EQ(load->scene, nullptr);
        EXPECT_EQ(load->error, expected);
        EXPECT_TRUE(Journal().empty());
    }
    Write("Scenes/Bad.json", withBoxes(R"({"components": [{"type": "SceneTest.Probe", "fields": {"label": "box"}}]})"));
    // A new world reads the rewritten file, and its constructor clears the journal, so the entries
    // below come from this load.
    SceneWorld w(root);
    std::string error;
    EXPECT_NE(w.scenes->LoadScene("Bad", &error), nullptr) << error;
    // Both creation hooks come before either enable hook, and "box" comes first because it lies
    // under the first root.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"box.create", "other.create", "box.enable", "other.enable"}));
}
