// The layer order of src/ is written once, in the "layers" block of docs/ARCHITECTURE.md: a line per
// layer, lowest first, naming its folders. A file may include only from its own layer and those below
// it. This test reads every include of src/ and names each one that goes up, with file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder prefix ("engine", "shell/view") to layer number, lowest first.
using LayerTable = std::map<std::string, int>;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The first ```layers block of the document; empty when there is none.
LayerTable ParseLayers(const std::string& document) {
    LayerTable table;
    std::istringstream lines(document);
    std::string line;
    bool inBlock = false;
    int layer = 0;
    while (std::getline(lines, line)) {
        if (!inBlock) {
            inBlock = line.rfind("```layers", 0) == 0;
            continue;
        }
        if (line.rfind("```", 0) == 0) break;
        std::istringstream words(line);
        std::string folder;
        bool any = false;
        while (words >> folder) {
            table[folder] = layer;
            any = true;
        }
        if (any) ++layer;
    }
    return table;
}

// The layer of a path below src/: the longest folder prefix that names it.
std::optional<int> LayerOf(const LayerTable& table, const std::string& path) {
    std::optional<int> found;
    size_t best = 0;
    for (const auto& [folder, layer] : table)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() >= best) {
            best = folder.size();
            found = layer;
        }
    return found;
}

// The quoted path of an include line ("#include \"a/b.h\"", spaces allowed around '#'); empty otherwise.
std::string QuotedInclude(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const size_t end = line.find('"', at + 1);
    return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

// Every fault of `files` (path below src/ -> text) against the table.
std::vector<std::string> Faults(const LayerTable& table, const std::map<std::string, std::string>& files) {
    std::vector<std::string> faults;
    for (const auto& [path, text] : files) {
        const std::optional<int> own = LayerOf(table, path);
        if (!own) {
            faults.push_back("src/" + path + ": its folder is in no layer of docs/ARCHITECTURE.md");
            continue;
        }
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            const std::string included = QuotedInclude(line);
            const std::optional<int> target = included.empty() ? std::nullopt : LayerOf(table, included);
            if (target && *target > *own)
                faults.push_back("src/" + path + ":" + std::to_string(number) + ": includes \"" + included +
                                 "\" from a higher layer");
        }
    }
    return faults;
}

}  // namespace

TEST(LayerOrder, TheCheckerFindsAnUpwardIncludeAndAnUnnamedFolder) {
    const LayerTable table = ParseLayers("text\n```layers\nengine\nshell/view audio\n```\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("audio"), 1);
    const std::vector<std::string> faults =
        Faults(table, {{"engine/a.h", "#include \"engine/b.h\"\n#include <vector>\n  # include \"audio/c.h\"\n"},
                       {"audio/c.h", "#include \"shell/view/v.h\"\n"},
                       {"stray/d.cpp", ""}});
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "src/engine/a.h:3: includes \"audio/c.h\" from a higher layer",
                          "src/stray/d.cpp: its folder is in no layer of docs/ARCHITECTURE.md"}));
}

TEST(LayerOrder, NoFileIncludesFromAHigherLayer) {
    const fs::path root = GAME_SOURCE_DIR;
    const LayerTable table = ParseLayers(ReadText(root / "docs" / "ARCHITECTURE.md"));
    ASSERT_FALSE(table.empty()) << "docs/ARCHITECTURE.md has no ```layers block";
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files[fs::relative(entry.path(), root / "src").generic_string()] = ReadText(entry.path());
    }
    ASSERT_GT(files.size(), 100u);
    for (const std::string& fault : Faults(table, files)) ADD_FAILURE() << fault;
}
