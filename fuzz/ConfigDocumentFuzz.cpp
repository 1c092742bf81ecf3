// The remote configuration document: as the server sends it, and in the save-file form of the cache
// "save.bin" and the installed "Config/data.bin". A document that reads writes back to one that reads
// the same.
#include "FuzzSupport.h"
#include "services/config/GameConfig.h"
#include "shell/persistence/SaveFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    Tarvex::GameConfig config;
    std::string error;
    if (bytes.starts_with("FGSAVE1 ")) {
        auto stored = Tarvex::Utils::ConvertByteArrayToSerializeObject<Tarvex::GameConfig>(bytes);
        fuzz::Check(stored.ok != !stored.error.empty(), "a stored configuration reads or says why not");
        if (!stored.ok || !stored.value) return 0;
        config = *stored.value;
    } else if (!Tarvex::GameConfig::Parse(bytes, config, error)) {
        fuzz::Check(!error.empty(), "a refused document says why");
        return 0;
    }
    const std::string written = config.ToJson();
    Tarvex::GameConfig again;
    fuzz::Check(Tarvex::GameConfig::Parse(written, again, error), "a configuration that was read writes back readable");
    fuzz::Check(again.ToJson() == written, "a configuration writes back to the same configuration");
    return 0;
}
