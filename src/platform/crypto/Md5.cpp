/*
 * Computes the digest with OpenSSL's one-shot call.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace platform {

Md5Digest Md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        engine::LogError("Md5: the digest is not available in this crypto library");
        // Clears whatever a failed call may have written, so that each failure returns the same
        // value.
        digest.fill(0);
    }
    return digest;
}

}  // namespace platform
