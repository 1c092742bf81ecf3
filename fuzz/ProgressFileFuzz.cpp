// The progress file "game.bin": whatever it holds, the records read from it write back to a file that
// reads as the same records.
#include <set>

#include "FuzzSupport.h"
#include "shell/level/LevelProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::set<LevelHash> completed;
    std::string error;
    const bool whole = LevelProgress::Decode(fuzz::Bytes(data, size), completed, error);
    fuzz::Check(whole == error.empty(), "a cut-short file says where");
    std::set<LevelHash> again;
    fuzz::Check(LevelProgress::Decode(LevelProgress::Encode(completed), again, error) && again == completed,
                "the progress read writes back to the same progress");
    return 0;
}
