#pragma once
// Where the platform stand-ins read the time: seconds on a clock that never runs backwards. The game
// gives them the world's unscaled real time, so slow motion and a paused game do not stretch SDK
// latencies; tests give them a virtual clock they move by hand.
namespace engine {
class World;
}

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds
};

// A clock tests move by hand. Starts at 0.
class VirtualClock : public Clock {
public:
    double Now() const override { return now; }
    void Set(double seconds) { now = seconds; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

// The world's unscaled real time (engine::Time::unscaledTime). The world must outlive the clock.
class WorldClock : public Clock {
public:
    explicit WorldClock(const engine::World& world) : world(world) {}
    double Now() const override;

private:
    const engine::World& world;
};

}  // namespace platform
