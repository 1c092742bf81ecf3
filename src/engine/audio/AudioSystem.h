#pragma once
// The world's sound: owns the back end the players play through and gives it the real frame time at
// the start of every frame. The launcher adds one with the back end it wants; a world without one
// gets a silent one the first time a player plays (tests, tools, headless runs).
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // The world's audio system, made with a SilentAudioBackend on first use.
    static AudioSystem& For(World& world);

    AudioBackend& Backend() const { return *backend; }

    void OnFrameBegin(World& world) override;

private:
    std::unique_ptr<AudioBackend> backend;
};

}  // namespace engine
