#include "engine/platform/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Md5, MatchesTheReferenceVectors) {
    // The test suite of RFC 1321, appendix A.5.
    struct Case {
        std::string Input;
        const char* Hex;
    };
    for (const Case& c : {
             Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
             Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
             Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
             Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
             Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                  "d174ab98d277d9f5a5611c2c9f419d9f"},
             Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                  "57edf4a22be3c955ac49da2e2107b67a"},
         })
        EXPECT_EQ(Md5::HexLower(Md5::Hash(c.Input)), c.Hex) << '"' << c.Input << '"';
}

TEST(Md5, HashesEveryByteIncludingNulsAndNonAscii) {
    // Cutting at the first NUL would give the digest of "a".
    EXPECT_NE(Md5::Hash(std::string("a\0b", 3)), Md5::Hash("a"));
    // UTF-8 text is hashed as its bytes: "é" is C3 A9.
    EXPECT_EQ(Md5::Hash("\xc3\xa9"), Md5::Hash(std::string{'\xc3', '\xa9'}));
}

TEST(Md5, TheDigestBytesAreInOrderAndHexIsLowerCase) {
    Md5::Digest d = Md5::Hash("abc");
    EXPECT_EQ(d[0], 0x90);
    EXPECT_EQ(d[1], 0x01);
    EXPECT_EQ(d[15], 0x72);
    Md5::Digest all{0x00, 0x01, 0x0a, 0x0f, 0x10, 0x7f, 0x80, 0xab,
                    0xcd, 0xef, 0xf0, 0xfe, 0xff, 0x09, 0xa0, 0x5c};
    EXPECT_EQ(Md5::HexLower(all), "00010a0f107f80abcdeff0feff09a05c");
}

}  // namespace
}  // namespace engine
