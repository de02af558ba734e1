/*
 * Hashes bytes with nettle's SHA-256 and spells the 32-byte digest as 64 lower-case hex digits.
 */
#include "Sha256.h"

#include <nettle/sha2.h>

namespace glyphary::cli {

std::string sha256Hex(ByteView bytes) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, bytes.size(), bytes.data());
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : digest) {
        // High nibble first, so byte 0xa5 becomes "a5".
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

}  // namespace glyphary::cli
