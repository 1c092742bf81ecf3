// The picture decoder, with the limit of downloaded cross-promotion sheets: bytes either decode to a
// picture within the limit, with every pixel there, or are refused with a reason.
#include "FuzzSupport.h"
#include "engine/render/Texture.h"
#include "services/xpromo/CrossPromo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int LIMIT = Tarvex::CrossPromo::MAX_SHEET_SIDE;
    std::string error;
    const auto texture = engine::Texture::Decode(fuzz::Bytes(data, size), LIMIT, LIMIT, &error);
    if (!texture) {
        fuzz::Check(!error.empty(), "a refused picture says why");
        return 0;
    }
    fuzz::Check(texture->Width() > 0 && texture->Height() > 0 && texture->Width() <= LIMIT && texture->Height() <= LIMIT,
                "a decoded picture is within the limit");
    fuzz::Check(texture->Pixels().size() == static_cast<size_t>(texture->Width()) * texture->Height() * 4,
                "a decoded picture has all its pixels");
    return 0;
}
