#pragma once
// The player rubs a dirty surface clean with a tool that follows the finger. The surface's picture is
// a paint canvas; the tool's painter (MousePainter) stamps clean paint where the finger's ray hits it,
// and every change of the canvas's count of reached grid cells scores. At CompleteScore the dirt
// goes, the win sequences play and the level is won 1.5 s later. It cannot be lost.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"
#include "framework/helpers/NodePool.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class Node;
class NodeTemplate;
class TypeBuilder;
}  // namespace engine

namespace StencilGame {

class Game;
class WinSequence;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // --- level data
    engine::Ref<engine::Camera> _mainCamera;   // casts the tool's ray
    std::string drawingTex = "_MainTex";       // the texture the win clears off the surfaces
    std::vector<engine::Ref<WinSequence>> winSequences;
    engine::Ref<engine::Node> instrumentDefaultPos;  // the tool's resting pose
    engine::Ref<engine::Node> movingItem;            // the tool
    int CompleteScore = 60;
    std::vector<engine::Ref<engine::MeshRenderer>> _render;  // the dirty surfaces
    engine::Ref<engine::Node> objWin;                // may be absent; shown on the win
    engine::Ref<engine::NodeTemplate> bubbleTemplate;  // a bubble effect with a ParticleSystemLifeCheck
    engine::Ref<engine::Node> dirtyObjsParent;       // dirt decorations, hidden on the win

    // --- state
    bool isReady = false;   // the first touch has happened
    int _score = 0;
    bool willWin = false;
    bool isPlacing = false;  // the finger is down
    std::vector<engine::Ref<engine::Material>> mat;  // every material of the surfaces, taken at the start
    std::unique_ptr<Helpers::NodePool> bubblePool;

    bool CanMove() const { return isReady && !willWin; }
    void OnScore();
    // A bubble effect from the pool at p, handed back when it has died out.
    void GenerateBubbleAt(const glm::vec3& p);

    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    // The camera, the tool and its rest, a surface, the bubble, and a score the surfaces' cells can reach.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void Smoothing();
    engine::Task Win();
};

}  // namespace StencilGame
