#pragma once
// A level of data/ with one change, for the faults of level data: a scratch data folder whose entries
// all lead to the game's own data, except Scenes/<level>.json, which is the game's file after `edit`.
//
//   EditedLevel edited("Quiz_1", [](nlohmann::json& scene) { scene["nodes"][0]["components"].erase(1); });
//   EXPECT_THAT(edited.LoadError(), HasSubstr("..."));
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "support/ScratchFolder.h"

class EditedLevel {
public:
    EditedLevel(const std::string& level, const std::function<void(nlohmann::json&)>& edit) : level(level) {
        const std::filesystem::path data = GAME_DATA_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (entry.path().filename() != "Scenes")
                std::filesystem::create_symlink(entry.path(), folder.Path() / entry.path().filename());
        std::filesystem::create_directories(folder.Path() / "Scenes");
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(data / "Scenes" / (level + ".json")));
        edit(scene);
        std::ofstream(folder.Path() / "Scenes" / (level + ".json")) << scene.dump();
    }

    // Why the edited level does not load in a fresh world; empty when it loads.
    std::string LoadError() const {
        engine::World world(1);
        auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, folder.Path().string()));
        world.AddSystem(std::make_unique<engine::InputSystem>(world));
        world.AddSystem(std::make_unique<engine::Screen>());
        std::string error;
        return scenes->LoadScene(level, &error) ? std::string() : error;
    }

    // The first node of the scene's list (or a node's children) with the name.
    static nlohmann::json& Node(nlohmann::json& nodes, const std::string& name) {
        for (nlohmann::json& node : nodes)
            if (node.value("name", "") == name) return node;
        throw std::runtime_error("no node " + name);
    }
    // The first component of the node with the type.
    static nlohmann::json& Component(nlohmann::json& node, const std::string& type) {
        for (nlohmann::json& component : node["components"])
            if (component.value("type", "") == type) return component;
        throw std::runtime_error("no component " + type);
    }

private:
    std::string level;
    ScratchFolder folder;
};

// One change to a level and a part of the load error it must give.
struct LevelFault {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    std::string error;
};

inline void ExpectLoadFaults(const std::string& level, const std::vector<LevelFault>& faults) {
    for (const LevelFault& fault : faults)
        EXPECT_THAT(EditedLevel(level, fault.edit).LoadError(), testing::HasSubstr(fault.error)) << fault.what;
}
