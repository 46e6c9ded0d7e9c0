#include "common/config/md5_context.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(Md5ContextTest, TheSevenInputsOfTheStandard) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CString(c.digest), MD5String(c.text));
    }
}

TEST(Md5ContextTest, BlockBoundariesFedWholeOrByteByByte) {
    // Bytes (i * 7 + 3) mod 256; the digests are those of the standard algorithm.
    const struct {
        size_t length;
        const char* digest;
    } cases[] = {{55, "52c0e574e1198de5fe3f8f11440dcb1b"},
                 {56, "46c9907fc908ee68b1e7b8e71286a518"},
                 {63, "a62f6d59e837867693f042f5b8f5a236"},
                 {64, "7160b8fb5e9e4023d549c3971fbaeead"},
                 {65, "70bd662e7aefbda85a0f7244167b7897"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string bytes;
        for (size_t i = 0; i < c.length; ++i)
            bytes += static_cast<char>((i * 7 + 3) & 0xFF);
        Md5Context whole;
        whole.Update(bytes.data(), bytes.size());
        whole.Finish();
        EXPECT_EQ(CString(c.digest), whole.HexDigest());

        Md5Context pieces;
        for (char byte : bytes)
            pieces.Update(&byte, 1);
        pieces.Finish();
        EXPECT_EQ(CString(c.digest), pieces.HexDigest());
    }
}

TEST(Md5ContextTest, DigestIsReadOnlyOnceFinishedAndFinishedOnce) {
    Md5Context context;
    context.Update("abc", 3);
    EXPECT_EQ(CString(), context.HexDigest());
    context.Finish();
    const CString digest = context.HexDigest();
    EXPECT_EQ(CString("900150983cd24fb0d6963f7d28e17f72"), digest);
    context.Update("more", 4);
    context.Finish();
    EXPECT_EQ(digest, context.HexDigest());

    std::ostringstream stream;
    WriteHexDigest(stream, context);
    EXPECT_EQ(digest.str(), stream.str());

    context.Reset();
    EXPECT_EQ(CString(), context.HexDigest());
    context.Finish();
    EXPECT_EQ(CString("d41d8cd98f00b204e9800998ecf8427e"), context.HexDigest());
}
