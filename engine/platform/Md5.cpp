#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include "engine/core/Errors.h"

namespace engine {

Md5::Digest Md5::Hash(std::string_view bytes) {
    Digest digest{};
    unsigned int length = 0;
    // EVP_Digest never reads through the data pointer when the size is 0, but give it a valid one anyway.
    const char* data = bytes.data() ? bytes.data() : "";
    if (EVP_Digest(data, bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        throw Exception("MD5 is not available from libcrypto");
    return digest;
}

std::string Md5::HexLower(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0f]);
    }
    return text;
}

}  // namespace engine
