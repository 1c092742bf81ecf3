#pragma once
// One box of the row: counts the foam pieces inside its trigger, shows how full it is on its drawing
// ("_Progress" of its material, with the keyword FILL a gauge rising in the box's side), tells the
// game when it reaches or falls below its capacity and, once closed, ignores foam and gathers its
// pieces in under the lid.
//
// Pieces that fall in become children of the box, so they ride along when the row slides; a piece
// that leaves goes back under the box parent, where landing on the belt counts as a miss.
//
// The lid (optional) is an animator on the box's node: its bool "close" starts the closing, whose end
// event calls FinishClosingLid. The engine's animation tables carry no poses, so the box turns its
// lid's hinge (lidPivot, optional) from open to shut along the closing state's time.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/fillup/GameItem.h"

namespace engine {
class Animator;
class Collider3D;
class Material;
class MeshRenderer;
class TypeBuilder;
}  // namespace engine

namespace FillUpGame {

class Box : public GameItem {
public:
    static constexpr float GATHER_SECONDS = 0.5f;      // a closed box's piece travels to its middle
    static constexpr float GATHER_STAGGER = 0.015f;    // seconds between two pieces setting off

    // --- level data
    int MaxFoamContains = 100;  // capacity in pieces
    engine::Ref<engine::MeshRenderer> boxMesh;  // its material shows the fill level
    engine::Ref<engine::Animator> Lid;          // may be absent
    engine::Ref<engine::Node> lidPivot;         // may be absent: the hinge turned shut with the lid
    glm::vec3 lidClosedAngles{0};               // the hinge's local Euler angles once shut, degrees
    glm::vec3 gatherPoint{0, 0.3f, 0};          // local: where a closed box's pieces go
    bool isShowEffect = true;  // overwritten with the game's isShowColorEffect when the box becomes current

    // --- state
    engine::Ref<engine::Material> material;  // boxMesh's own copy
    int foamCount = 0;
    std::vector<engine::Ref<engine::Node>> objPoops;  // the pieces inside, in order of entry
    bool isClosing = false;  // the lid's closing runs
    bool isDone = false;     // closed: foam is ignored from now on

    bool IsClosing() const { return isClosing; }
    // The fill level shown: min(p, 1) while isShowEffect, else 0.
    void UpdateProgression(float progression);
    // Closes the box (once): no more counting, the fill display empties, the lid closes and the
    // pieces inside gather in its middle.
    void CloseLid();
    void OnRemovePoop();
    // The lid's closing animation has ended.
    void FinishClosingLid() { isClosing = false; }

    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerExit3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);

private:
    // The piece's node when `other` is a foam piece this box should count; null otherwise.
    engine::Node* CountedPiece(const engine::Collider3D& other) const;
    float Ratio() const;
    void PoseLid();

    glm::quat lidOpenRotation{1, 0, 0, 0};
};

}  // namespace FillUpGame
