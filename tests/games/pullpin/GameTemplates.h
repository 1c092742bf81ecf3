#pragma once
// The game's own templates (data/Templates/PullPin) placed into a level built in code (PullPinLevel):
// hazards, villains, the hero and the girl as the levels use them, with their animation table.
#include <string>

#include <gtest/gtest.h>

#include "PullPinLevel.h"
#include "engine/data/AssetStore.h"
#include "engine/scene/NodeTemplate.h"

class GameTemplates {
public:
    engine::NodeTemplate* Template(const std::string& name) {
        engine::NodeTemplate* found = store.Load<engine::NodeTemplate>("Templates/PullPin/" + name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // An instance at position (already there when it is created, as in a level file), under a holder
    // node under parent, or under a holder at the root of the level's scene.
    engine::Node* Place(PullPinLevel& level, const std::string& name, glm::vec2 position, engine::Node* parent = nullptr) {
        engine::NodeTemplate* source = Template(name);
        if (!source) return nullptr;
        engine::Node* holder = parent ? parent->CreateChild(name + "Holder") : level.scene->CreateNode(name + "Holder");
        holder->SetPosition({position, 0});
        holder->SetActive(false);
        engine::Node* node = engine::Instantiate(level.world, *source, holder);
        holder->SetActive(true);
        return node;
    }
    template <class T>
    T* Place(PullPinLevel& level, const std::string& name, glm::vec2 position, engine::Node* parent = nullptr) {
        engine::Node* node = Place(level, name, position, parent);
        T* found = node ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A character of the level (under its characters parent) standing with its feet at feet.
    template <class T>
    T* AddCharacter(PullPinLevel& level, const std::string& name, glm::vec2 feet) {
        return Place<T>(level, name, feet + glm::vec2(0, 0.5f), level.charactersParent);
    }
    // The level's thrown objects, transformations and effects, as the levels name them.
    void Equip(PullThePinGame::Game& game) {
        game.boogerTemplate = Template("Booger");
        game.footballTemplate = Template("Football");
        game.poisonTemplate = Template("PoisonBottle");
        game.sandwichTemplate = Template("Sandwich");
        game.duckPref = Template("Duck");
        game.fatGuyPref = Template("FatGuy");
        game.hitFXTemplate = Template("HitFX");
        game.explosionFXTemplate = Template("ExplosionFX");
    }

    engine::AssetStore store{GAME_DATA_DIR};
};
