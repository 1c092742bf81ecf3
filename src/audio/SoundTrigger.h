#pragma once
// Plays a sound effect when scene data asks: animation events and buttons call TriggerSFX().
#include "audio/SoundIDs.h"
#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

class SoundTrigger : public engine::Component {
public:
    ExSoundIDs ID = ExSoundIDs::EMPTY;  // level data; EMPTY plays nothing

    void TriggerSFX();

    // Field ID; operation TriggerSFX.
    static void Describe(engine::TypeBuilder& t);
};
