#pragma once
// The world's tweens: timed changes of a node's position, rotation or scale, or of any float through a
// setter. Started through Tween (Tween.h); this system keeps them and advances them in its update,
// after every component's OnUpdate of the frame, in the order they were started.
//
// A tween started before the system's update in a frame advances in that frame; one started while the
// system runs (from a completion callback or a setter) starts in the next frame. A tween whose node is
// destroyed is dropped without a word or a callback. Every callback may start, cancel or destroy
// anything, its own node included.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;

enum class LoopMode { RESTART, YOYO };  // YOYO plays every second loop backwards

// An Object only so that Tween handles can hold it weakly (Ref) and outlive the world safely.
class Tweens final : public WorldSystem, public Object {
public:
    // The world's tween system, made on first use.
    static Tweens& For(World& world);

    // Stops every tween of the node (value tweens it owns included). complete: each first jumps to its
    // final value and runs its completion callback; otherwise it stays where it is and no callback runs.
    static void Cancel(Node* node, bool complete = false);

    size_t ActiveCount() const;  // tweens waiting for their delay or running

    void OnUpdate(World& world) override;

private:
    friend class Tween;

    enum class Kind { MOVE, LOCAL_MOVE, SCALE, ROTATE, ROTATE_EULER, VALUE };

    struct Record {
        uint64_t id = 0;
        Kind kind = Kind::VALUE;
        Ref<Node> node;
        bool ownedByNode = false;  // dropped when the node dies
        glm::vec4 from{0};         // vectors in xyz, a rotation as quaternion x, y, z, w
        glm::vec4 to{0};
        float duration = 0;        // seconds of one play
        float delay = 0;           // seconds before the first play
        double clock = 0;          // seconds since the tween was started, delay included
        Ease ease = Ease::LINEAR;
        int loops = 1;             // plays in all; -1 plays until cancelled
        LoopMode loopMode = LoopMode::RESTART;
        bool unscaledTime = false;
        bool started = false;      // the delay is over and `from` was read from the node
        bool done = false;
        std::function<void(float)> setter;  // VALUE
        std::function<void()> onComplete;
    };

    uint64_t Add(Record record);
    Record* Find(uint64_t id);
    void Step(Record& r, float seconds);
    void Finish(Record& r, bool complete);
    void Capture(Record& r);
    void Set(Record& r, const glm::vec4& value);
    bool EndsBackwards(const Record& r) const;
    // Records never move while callbacks may run: tweens started meanwhile wait in `incoming`, and
    // finished ones are removed once the outermost pass is over.
    void Enter() { ++busy; }
    void Leave();

    std::vector<Record> records;   // by id
    std::vector<Record> incoming;  // started while busy
    uint64_t nextId = 1;
    int busy = 0;
};

}  // namespace engine
