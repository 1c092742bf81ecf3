#pragma once
// The dog: walks while the finger is down and stands while it is up. Standing TIMEDELAYDROP seconds
// (the time left over from an earlier stop counts) drops one poop a stop; a stop after having walked
// more than the game's DISTANCEPOOP shows the squat gauge and the warning zone, which draws the
// passers-by. Walking leaves footprints. Running into a bystander knocks it over, which scores.
#include <string>

#include "engine/core/Object.h"
#include "games/dogwalk/GameItem.h"

namespace engine {
class Animator;
class Collider3D;
class NodeTemplate;
class Rigidbody3D;
class TypeBuilder;
struct Collision3D;
}  // namespace engine

namespace Characters {
class Emoji;
}

namespace Helpers {
class UITouchControl;
}

namespace AwkwardGame {

class DogItem : public GameItem {
public:
    static constexpr float FOOTPRINT_SECONDS = 3;  // a footprint lasts
    static constexpr float FALL_DELAY = 0.5f;      // a knocked bystander falls after

    // --- level data
    engine::Ref<engine::Animator> DroneAnim;  // may be absent: triggers "walk", "idle"
    engine::Ref<engine::NodeTemplate> dropTemplate;
    engine::Ref<engine::Node> tfDropPosition;
    engine::Ref<engine::Node> tfFootsprint1, tfFootsprint2;  // may be absent
    engine::Ref<engine::NodeTemplate> footSprintTemplate;    // may be absent
    engine::Ref<engine::Node> objWarning;  // the warning zone: a trigger whose name contains "warning"
    engine::Ref<engine::Rigidbody3D> _rid;
    engine::Ref<engine::Collider3D> _col;
    engine::Ref<Characters::Emoji> _emoji;  // may be absent
    engine::Ref<Helpers::UITouchControl> _uiTouch;  // may be absent: its loading bar is the squat gauge
    int MAXDROP = 1;             // poops per stop
    float TIMEDELAYDROP = 1.5f;  // standing seconds per poop
    float TIMEFOOTSPRINT = 0.15f;
    float detalPos = 0.1f;       // scatter of a dropped poop in x and z

    // --- state
    bool isStart = false;
    int currentDrop = 0;
    bool isDrop = false;
    bool isMove = false;
    float currentTime = 0;  // standing time left before the next poop
    float currentTimeFootSprint = 0;

    // The player's first press starts the dog's standing clock. Not named OnStart: the engine calls
    // that hook before the first update, and the dog would start before the player touched anything.
    void OnFirstPress();
    void OnWin();
    // Only on a change: walking or standing.
    void OnMoving(bool isMoving);
    void OnScore();

    void OnCreate() override;
    void UpdateGame(float dt) override;
    void OnCollisionEnter3D(const engine::Collision3D& collision) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnDropPoop();
    void ShowGauge(bool shown);
    void Footprint(const engine::Node* at);
};

}  // namespace AwkwardGame
