#pragma once
// MD5 digests (RFC 1321), computed by OpenSSL's libcrypto.
//
// Contract:
// - Hash(bytes) is the 16-byte digest of exactly the given bytes (embedded NULs included); the
//   empty input has a digest too. Text is hashed as the bytes it holds: pass UTF-8 for UTF-8.
// - HexLower(digest) is the digest as 32 lower-case hexadecimal digits, first byte first.
// - Both are pure and may be called at any time. Hash throws engine::Exception only if libcrypto
//   cannot provide MD5 at all (a build without the algorithm); it never returns a partial digest.
// - MD5 is for identifiers and checksums, not for security.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Hash(std::string_view bytes);
    static std::string HexLower(const Digest& digest);
};

}  // namespace engine
