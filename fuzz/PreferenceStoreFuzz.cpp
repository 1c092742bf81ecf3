// The preference store's file: whatever "prefs.json" holds, the store starts (putting an unusable file
// aside), takes new values, writes them, and a store started from what it wrote reads them back
// without putting anything aside.
#include <fstream>

#include "FuzzSupport.h"
#include "platform/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::ScratchFolder() / "prefs.json";
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::filesystem::remove(aside);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    const std::string text(fuzz::Bytes(data, std::min<size_t>(size, 24)));  // any bytes, as a device text may be
    {
        platform::FilePreferenceStore store(file);
        store.SetInt("fuzz.int", static_cast<int32_t>(size));
        store.SetString("fuzz.text", text);
        fuzz::Check(store.Flush(), "the store writes its file");
    }
    std::filesystem::remove(aside);
    platform::FilePreferenceStore reread(file);
    fuzz::Check(!std::filesystem::exists(aside), "what the store wrote it reads back");
    fuzz::Check(reread.GetInt("fuzz.int", -1) == static_cast<int32_t>(size), "an integer reads back");
    fuzz::Check(reread.Has("fuzz.text"), "a text reads back, bad bytes replaced");
    return 0;
}
