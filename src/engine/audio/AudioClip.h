#pragma once
// A sound clip: a WAV file (16-bit or 8-bit PCM) under the data folder, named by its path without the
// extension ("Sounds/Clank" is data/Sounds/Clank.wav). Loading reads only the header, for the clip's
// length and format; the samples are read by the back end that plays the clip.
#include <memory>
#include <string>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace engine {

class AudioClip : public Asset {
public:
    const std::string& File() const { return file; }  // the WAV file on disk
    double Length() const { return length; }          // seconds
    int Frequency() const { return frequency; }       // samples per second
    int Channels() const { return channels; }

    // Faults (missing file, not a PCM WAV) name the file.
    static std::unique_ptr<AudioClip> LoadAsset(AssetStore& store, const std::string& path, std::string& error);
    // A clip without a file that lasts lengthSeconds (tests and placeholders): the silent back end
    // plays it for that long; the device back end has nothing to play.
    static std::unique_ptr<AudioClip> Silence(double lengthSeconds);

private:
    std::string file;
    double length = 0;
    int frequency = 0;
    int channels = 0;
};

}  // namespace engine
