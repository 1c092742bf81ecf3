#pragma once
// The clogged pipe: its own animation (waiting, idle, done), its face, the hand that pulls the
// blockage out, the stitch line, and the blockage that drops once it is out.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/cleantoilet/Game.h"

namespace engine {
class ShapeRenderer;
}

namespace CleanToilet {

class PipeItem : public GameItem {
public:
    engine::Ref<engine::Animator> pipeAnimator;  // "wait", "idle", "done"
    engine::Ref<engine::Animator> faceAnimator;  // "scare", "idle", "happy"
    engine::Ref<engine::Animator> grabAnimator;  // "grab"
    engine::Ref<engine::Animator> lineAnimator;  // "up", "down"
    engine::Ref<engine::Node> objLine;           // the stitch line
    engine::Ref<engine::Node> objPoopDrop;       // the blockage, shown once it is out
    engine::Ref<engine::ShapeRenderer> _pipeRender;  // may be absent
    glm::vec4 _pipeColor{1};                     // the pipe's colour when the game began

    void OnWaiting();
    void OnStartDrag();
    // Unclogged: a happy face, the pipe's "done", the blockage drops and the pipe fades to half.
    void OnFaceHappy();
    void OnLineUp(bool isLineUp);
    void OnLineOff();
    void OnIdle();
    void OnFaceIdle();
    void OnFaceScare();

    void BeginGame() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace CleanToilet
