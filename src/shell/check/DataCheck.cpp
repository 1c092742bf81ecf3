/*
 * Walks a game data folder, loads what it finds through the engine's own loaders and gathers the
 * complaints as lines of a Report. Checker::Run makes a world with a scene manager, takes the
 * asset store from that world, then goes through the scene list, layers, JSON files, texts and
 * configuration in that order. The scene list must be read before the configuration, whose level
 * names are looked up in it. Check hands out the report, and Run prints it and turns it into an
 * exit status.
 */
#include "shell/check/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>

#include "audio/SoundClipTable.h"
#include "engine/anim/AnimationTable.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics2d/CollisionMatrix2D.h"
#include "engine/physics3d/CollisionMatrix3D.h"
#include "engine/render/ArtTable.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/BlueprintCompiler.h"
#include "engine/scene/DataFault.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/scene/SceneManager.h"
#include "framework/game/BotFileChecks.h"
#include "localization/LanguageData.h"
#include "localization/LanguageText.h"
#include "localization/TextIds.h"
#include "platform/storage/AtomicFile.h"
#include "services/config/GameConfig.h"
#include "services/config/GameInfo.h"
#include "shell/persistence/SaveFiles.h"

namespace DataCheck {
namespace {

namespace fs = std::filesystem;

constexpr const char* SCENE_LIST = "Scenes/list.json";
constexpr const char* LANGUAGES = "Localizations/Languages";
constexpr const char* INSTALLED_CONFIG = "Config/data.bin";
constexpr const char* INSTALLED_GAME_INFO = "Config/GameInfo.json";
constexpr const char* BOTS = "Bots/";

// What a JSON file of the data folder is, from its folder and then from its top-level key.
enum class Kind { SCENE, SCENE_LIST, TEMPLATE, ANIMATION_TABLE, ART_TABLE, CLIP_TABLE, MIXER, LANGUAGES, OTHER };

// Ties a folder prefix to the kind its JSON files must have.
struct FolderRule {
    const char* folder;
    Kind kind;
    const char* expected;  // how the fault reads when a file there is of no such kind
};
// A JSON file under none of these prefixes, and not under Bots/, is taken for whatever its content
// shows, and is no fault if that is OTHER.
constexpr FolderRule FOLDER_RULES[] = {
    {"Scenes/", Kind::SCENE, "a scene {\"nodes\": [...]}"},
    {"Templates/", Kind::TEMPLATE, "a template {\"root\": node}"},
    {"UI/", Kind::TEMPLATE, "a view {\"root\": node}"},
    {"Anim/", Kind::ANIMATION_TABLE, "an animation table {\"states\": [...]}"},
    {"Art/", Kind::ART_TABLE, "an art table {\"roles\": {...}}"},
};

// The first key of the list that the object holds decides, so a document with both "nodes" and
// "root" counts as a scene. A document that is no object, or has none of the keys, is OTHER.
Kind KindByContent(const engine::Json& doc) {
    if (!doc.is_object()) return Kind::OTHER;
    const std::pair<const char*, Kind> keys[] = {{"nodes", Kind::SCENE},          {"root", Kind::TEMPLATE},
                                                 {"states", Kind::ANIMATION_TABLE},
                                                 {"roles", Kind::ART_TABLE},        {"clips", Kind::CLIP_TABLE},
                                                 {"groups", Kind::MIXER},
                                                 {"infos", Kind::LANGUAGES},        {"scenes", Kind::SCENE_LIST}};
    for (const auto& [key, kind] : keys)
        if (doc.contains(key)) return kind;
    return Kind::OTHER;
}

// Cuts at the last dot, so "UI/a.b.json" becomes "UI/a.b", the form in which the asset store is
// asked for a file.
std::string WithoutExtension(const std::string& file) { return file.substr(0, file.rfind('.')); }

// One pass over one folder. Run moves the report out at its end, so a Checker serves for a single
// run.
class Checker {
public:
    explicit Checker(fs::path folder) : folder(std::move(folder)) {}

    Report Run() {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            Fault(folder.string() + ": missing folder");
            return std::move(report);
        }
        // The loaders' own error lines are faults of the data too (the scene list's reader logs).
        const engine::LogCapture previous = engine::SetLogCapture([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::ERROR) Faults(std::string(line));
        });
        scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, folder));
        store = world.GetSystem<engine::AssetStore>();
        CheckSceneList();
        CheckLayers();
        for (const std::string& file : FilesEndingWith(".json")) CheckJsonFile(file);
        CheckTexts();
        CheckConfiguration();
        engine::SetLogCapture(previous);
        return std::move(report);
    }

private:
    void Fault(const std::string& line) { report.faults.push_back(line); }
    // A loader's message may name several faults, one a line.
    void Faults(const std::string& lines) {
        size_t start = 0;
        while (start < lines.size()) {
            // With no line break left, find gives npos and min brings it down to the size. For
            // "a\n\nb" start goes 0, 2, 3: the faults are "a" and "b", and the empty line at 2 is
            // dropped.
            const size_t end = std::min(lines.find('\n', start), lines.size());
            if (end > start) Fault(lines.substr(start, end - start));
            start = end + 1;
        }
    }
    bool Exists(const std::string& file) const {
        // With an error code passed in, a path that cannot be examined counts as absent instead of
        // throwing.
        std::error_code error;
        return fs::is_regular_file(folder / file, error);
    }

    // Paths relative to the folder, '/'-separated and sorted, so reports read the same everywhere.
    std::vector<std::string> FilesEndingWith(const std::string& extension) const {
        std::vector<std::string> files;
        std::error_code error;
        // The error code keeps a folder that cannot be read from throwing: the walk ends there and
        // the files found so far are returned.
        for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            // The size test leaves out a file whose whole name is the extension, such as ".json".
            if (it->is_regular_file(error) && name.size() > extension.size() && name.ends_with(extension))
                files.push_back(fs::relative(it->path(), folder).generic_string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // When the list is missing, listed stays empty, and CheckLevelList later reports each level of
    // the installed configuration as well.
    void CheckSceneList() {
        if (!Exists(SCENE_LIST)) {
            Fault(std::string(SCENE_LIST) + ": missing");
            return;
        }
        listed = scenes->ScenesInBuild();
        for (size_t i = 0; i < listed.size(); ++i) {
            // If the third name is "Intro" and its file is not there, the fault reads
            // "Scenes/list.json: scenes[2]: Scenes/Intro.json is missing".
            const std::string file = "Scenes/" + listed[i] + ".json";
            if (!Exists(file))
                Fault(std::string(SCENE_LIST) + ": scenes[" + std::to_string(i) + "]: " + file + " is missing");
        }
    }

    void CheckLayers() {
        if (!Exists(std::string(engine::LayerTable::PATH) + ".json")) return;  // then the only layer is "Default"
        std::string error;
        // A layer table that does not load ends the step, so the two matrices are tried only once
        // the table is good. They do not depend on each other, and both can be reported in one
        // run.
        if (!store->Load<engine::LayerTable>(engine::LayerTable::PATH, &error)) return Faults(error);
        if (!store->Load<engine::CollisionMatrix2D>(engine::CollisionMatrix2D::PATH, &error)) Faults(error);
        if (!store->Load<engine::CollisionMatrix3D>(engine::CollisionMatrix3D::PATH, &error)) Faults(error);
    }

    // Parses one file and sends it to the check for its kind. A file that does not parse goes no
    // further. The folder's rule is tested before the kind is used: a file under UI/ whose only
    // known key is "states" is reported as not being a view, and is never loaded as an animation
    // table.
    void CheckJsonFile(const std::string& file) {
        ++report.filesChecked;
        engine::Json doc;
        std::string error;
        if (!engine::ReadJsonFile(folder, file, doc, error)) return Faults(error);
        // Bot files leave before the kinds are told apart, because their top-level keys come from
        // the games' registered checks and not from KindByContent.
        if (file.starts_with(BOTS)) return CheckBotFile(file, doc);
        Kind kind = KindByContent(doc);
        for (const FolderRule& rule : FOLDER_RULES) {
            if (!file.starts_with(rule.folder)) continue;
            // The list lies under Scenes/ but is no scene itself, so that folder's rule must not
            // be applied to it.
            if (file == SCENE_LIST) break;
            if (kind != rule.kind) return Fault(file + ": not " + rule.expected);
        }
        const std::string path = WithoutExtension(file);
        switch (kind) {
            case Kind::SCENE: CheckScene(file); break;
            case Kind::TEMPLATE: Check<engine::NodeTemplate>(path); break;
            case Kind::ANIMATION_TABLE: Check<engine::AnimationTable>(path); break;
            case Kind::ART_TABLE: Check<engine::ArtTable>(path); break;
            case Kind::CLIP_TABLE: Check<SoundClipTable>(path); break;
            case Kind::MIXER: Check<engine::AudioMixer>(path); break;
            case Kind::LANGUAGES:  // with its text files, by CheckTexts
            case Kind::SCENE_LIST:
            case Kind::OTHER: break;
        }
    }

    // Loading is the check: the loader's message becomes the faults. Returns null after reporting,
    // so a caller that goes on to use the asset has to test it.
    template <class Asset>
    Asset* Check(const std::string& path) {
        std::string error;
        Asset* loaded = store->Load<Asset>(path, &error);
        if (!loaded) Faults(error);
        return loaded;
    }

    // Built as the loader builds it, and asked whether its components can play (Component::DataFault).
    void CheckScene(const std::string& file) {
        std::string error;
        engine::Scene built(nullptr, fs::path(file).stem().string());
        if (!Build(file, built, error)) return Faults(error);
        // A root gives at most one line here, so a root with several broken components can take
        // several runs of the check to clear.
        for (size_t i = 0; i < built.RootCount(); ++i)
            if (const std::string fault = engine::FirstDataFault(*built.Root(i)); !fault.empty()) Fault(file + ": " + fault);
    }

    // The scene file's nodes in `into`, a scene outside any world: built, never live.
    bool Build(const std::string& file, engine::Scene& into, std::string& error) {
        engine::Blueprint blueprint;
        // On failure the compiler's message is left in error and the scene gets no roots.
        // Reporting is up to the caller.
        if (!engine::CompileSceneFile(*store, file, blueprint, error)) return false;
        engine::BlueprintBuild build(blueprint);
        // The largest possible count lets the build finish in this one call, since the roots are
        // taken right after it.
        build.Step(std::numeric_limits<size_t>::max());
        for (auto& root : build.TakeRoots()) into.AddRoot(std::move(root));
        return true;
    }

    // A bot file plays its level, Scenes/<name of the file>; its game's registered check, found by the
    // file's top-level key, reads it against that level built.
    void CheckBotFile(const std::string& file, const engine::Json& doc) {
        const auto& checks = BaseGame::BotFileChecks::All();
        // Stays at the end both for a document that is no object and for one without a registered
        // key. The two get the same fault, which lists the keys that would have been accepted.
        auto check = checks.end();
        if (doc.is_object())
            check = std::find_if(checks.begin(), checks.end(), [&](const auto& entry) { return doc.contains(entry.first); });
        if (check == checks.end()) {
            std::string keys;
            // Two registered keys a and b come out as "a", "b": only the first goes without the
            // comma.
            for (const auto& entry : checks) keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
            return Fault(file + ": not a bot file (an object with one of the keys " + keys + ")");
        }
        // Only the file name counts: Bots/Level3.json and Bots/extra/Level3.json are both read
        // against Scenes/Level3.json.
        const std::string level = "Scenes/" + fs::path(file).filename().string();
        if (!Exists(level)) return Fault(file + ": its level " + level + " is missing");
        std::string error;
        engine::Scene built(nullptr, fs::path(file).stem().string());
        if (!Build(level, built, error)) return;  // named with the scene
        // The registered check is given the report's own list of faults, so what it finds lands
        // among the others in order.
        check->second(*store, WithoutExtension(file), built, report.faults);
    }

    // Compares languages and text files from both sides: a listed language without a file is a
    // fault, and a text file that no language names is still read. The set keeps the files sorted.
    void CheckTexts() {
        const std::string list = std::string(LANGUAGES) + ".json";
        if (!Exists(list)) return Fault(list + ": missing");
        std::set<std::string> texts;
        for (const std::string& file : FilesEndingWith(".txt"))
            if (file.starts_with("Localizations/")) texts.insert(file);
        // A language list that fails to load is reported inside Check, and the text files below
        // are checked all the same.
        if (const LanguageData* languages = Check<LanguageData>(LANGUAGES)) {
            for (const LanguageInfo& info : languages->infos) {
                const std::string file = "Localizations/" + info.Name + ".txt";
                if (!texts.count(file)) Fault(file + ": missing (a language of " + list + ")");
            }
        }
        for (const std::string& file : texts) CheckTextFile(file);
    }

    void CheckTextFile(const std::string& file) {
        ++report.filesChecked;
        std::string text, error;
        if (!platform::ReadFileBytes(folder / file, text, &error)) return Fault(error);
        LanguageText::Table table;
        // Collected apart from the report because these messages still need the file's name put in
        // front.
        std::vector<std::string> lineFaults;
        LanguageText::AddLines(text, table, lineFaults);
        for (const std::string& fault : lineFaults) Fault(file + ": " + fault);
        // Looks from the ids the game uses towards the table, so an id missing from three
        // languages gives three faults, one for each file. Extra ids in a file are not reported.
        for (const std::string& id : TextIds::All())
            if (!table.count(id)) Fault(file + ": no text for the id " + id);
    }

    void CheckConfiguration() {
        if (!Exists(INSTALLED_CONFIG)) {
            Fault(std::string(INSTALLED_CONFIG) + ": missing");
        } else {
            ++report.filesChecked;
            std::string bytes, error;
            platform::ReadFileBytes(folder / INSTALLED_CONFIG, bytes, &error);
            const auto config = Tarvex::detail::DecodeSaveBytes<Tarvex::GameConfig>(bytes, INSTALLED_CONFIG);
            // A decode can be ok and still hold no value, so value is tested before levelsData is
            // reached through it. Only a present level list goes on to CheckLevelList.
            if (!config.ok) Fault(config.error);
            else if (!config.value || !config.value->levelsData) Fault(std::string(INSTALLED_CONFIG) + ": levelsData: missing");
            else CheckLevelList(*config.value->levelsData);
        }
        // Checked whatever came of the configuration file above, so one run can report both.
        if (!Exists(INSTALLED_GAME_INFO)) return Fault(std::string(INSTALLED_GAME_INFO) + ": missing");
        ++report.filesChecked;
        Tarvex::GameInfo info;
        std::string error;
        if (!Tarvex::GameInfo::Load(folder / INSTALLED_GAME_INFO, info, error)) Fault(error);
    }

    // A second level "Foo" that the scene list lacks reads "Config/data.bin: levelsData[1]: no
    // scene "Foo" in Scenes/list.json". Names must match exactly, including case.
    void CheckLevelList(const std::vector<std::string>& levels) {
        for (size_t i = 0; i < levels.size(); ++i)
            if (std::find(listed.begin(), listed.end(), levels[i]) == listed.end())
                Fault(std::string(INSTALLED_CONFIG) + ": levelsData[" + std::to_string(i) + "]: no scene \"" + levels[i] +
                      "\" in " + SCENE_LIST);
    }

    fs::path folder;
    Report report;
    engine::World world;
    // Both pointers are borrowed from world and stay null until Run sets them. The steps use them
    // without a test, so they must not be called before that.
    engine::SceneManager* scenes = nullptr;
    engine::AssetStore* store = nullptr;
    std::vector<std::string> listed;  // the scene list's names
};

}  // namespace

// Each call gets a Checker, and so a world, of its own; no loaded asset carries over from an
// earlier check.
Report Check(const std::filesystem::path& folder) { return Checker(folder).Run(); }

int Run(const std::filesystem::path& folder) {
    const Report report = Check(folder);
    for (const std::string& fault : report.faults) std::printf("%s\n", fault.c_str());
    if (report.faults.empty()) {
        std::printf("data check of %s: %zu files, no faults\n", folder.string().c_str(), report.filesChecked);
        return 0;
    }
    std::printf("data check of %s: %zu files, %zu fault(s)\n", folder.string().c_str(), report.filesChecked,
                report.faults.size());
    return 1;
}

}  // namespace DataCheck
