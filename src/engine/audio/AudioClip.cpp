/*
 * Reads the records of a WAV file up to its samples to learn channels, rate and length, without
 * loading the samples themselves. The format record has to come before the data record, because
 * the length is worked out from it. Every failure returns null with a message naming the file.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Builds the value byte by byte, so the host's byte order does not matter. The top byte is widened
// to unsigned first, since shifting it as an int could reach the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    const std::filesystem::path file = store.Root() / (path + ".wav");
    const std::string name = path + ".wav";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot open the sound file";
        return nullptr;
    }
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = name + ": not a WAV file";
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->file = file.string();
    int bits = 0;
    bool haveFormat = false;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        const uint32_t size = Le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
            if (Le16(fmt) != 1) {
                error = name + ": only PCM WAV files can be played";
                return nullptr;
            }
            clip->channels = Le16(fmt + 2);
            clip->frequency = static_cast<int>(Le32(fmt + 4));
            bits = Le16(fmt + 14);
            haveFormat = clip->channels > 0 && clip->frequency > 0 && (bits == 8 || bits == 16);
            if (!haveFormat) {
                error = name + ": unsupported sample format";
                return nullptr;
            }
            // A format record may be longer than the 16 bytes read, and records are padded to an
            // even size. A size of 18 skips 2 more bytes; 17 skips 1 plus 1 of padding.
            in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            // Without a format the size of a sample frame is unknown, so the length cannot be
            // computed.
            if (!haveFormat) break;
            // A file cut short plays what it holds; its length must not promise more.
            const auto start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto available = static_cast<uint64_t>(in.tellg() - start);
            const uint64_t bytes = std::min<uint64_t>(size, available);
            // Whole frames over the rate; integer division drops a partial last frame. For 16-bit
            // stereo a frame is 2 * 16 / 8 = 4 bytes, so 176400 bytes at 44100 Hz are 44100
            // frames, or 1 second.
            clip->length = static_cast<double>(bytes / (clip->channels * bits / 8)) / clip->frequency;
            return clip;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    error = name + (haveFormat ? ": no sample data" : ": no format record before the samples");
    return nullptr;
}

// The file name stays empty and frequency and channels stay 0; only the length is set.
std::unique_ptr<AudioClip> AudioClip::Silence(double lengthSeconds) {
    auto clip = std::make_unique<AudioClip>();
    clip->length = lengthSeconds;
    return clip;
}

}  // namespace engine
