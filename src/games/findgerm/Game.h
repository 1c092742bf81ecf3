#pragma once
// Germs hide on a surface; the player drags to turn a rig a few degrees so that its magnifying glass
// sweeps over them. A germ that has spent its time in the glass (summed over every visit) bursts and
// scores; the level is won half a second after the last one. A small machine's bar shows how far the
// germ under the glass is. It cannot be lost.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace engine {
class Node;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine

namespace FindGermGame {

class Game;
class Machine;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // --- level data
    engine::Ref<engine::Node> tfVirusCamera;  // the rig the drag turns; the glass rides on it
    engine::Ref<Machine> _machine;
    engine::Ref<engine::Node> tfGerms;        // parent of every germ
    float speed = 5;    // degrees of turn per world unit of finger travel
    float maxX = 14;    // how far the rig may pitch up, degrees
    float minY = 4.7f;  // how far it may pitch down
    float maxY = 6;     // how far it may turn either way

    // --- state
    glm::vec3 lastPos{0};  // the finger's previous point on the touch plane; zero: none yet
    int CompleteScore = 0;  // the germs, counted when the level is created
    int _score = 0;         // germs burst

    // Touch handlers wired to the level's touch surface; only the first finger turns the rig.
    void OnDrag(const engine::PointerEventData* data);
    void OnTouchUp(const engine::PointerEventData* data);
    // A germ burst.
    void OnScore();

    void OnCreate() override;
    // The rig and the germs' parent.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task WinSoon();
};

}  // namespace FindGermGame
