#include "platform/base/byte_fields.h"
#include "recv/des_cipher.h"
#include "recv/start_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> hex(const std::string& text) {
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string textAt(const std::vector<BYTE>& bytes, size_t offset, size_t width) {
    const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(start, strnlen(start, width));
}

TEST(DesCipher, BlockMatchesThePublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {{"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
                          {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"}};
    for (const Case& c : cases) {
        const auto key = hex(c.key), plain = hex(c.plain), cipher = hex(c.cipher);
        BYTE out[8];
        DesBlock(plain.data(), out, key.data(), true);
        EXPECT_EQ(std::vector<BYTE>(out, out + 8), cipher) << c.key;
        DesBlock(cipher.data(), out, key.data(), false);
        EXPECT_EQ(std::vector<BYTE>(out, out + 8), plain) << c.key;
    }
}

TEST(DesCipher, TextCipherGoldenValuesAndItsRules) {
    // Computed with the openssl command, one DES decryption at a time.
    EXPECT_EQ(DesTextCipher("123456", "QUIVERLY"), "D6BC7FC97CC8237A9E5142E392DFC5FF");
    EXPECT_EQ(DesTextCipher("", "QUIVERLY"), "1B3185D2979547EB9FF6AC4F8B049D50");
    EXPECT_EQ(DesTextCipher("123456    ", "QUIVERLY"), DesTextCipher("123456", "QUIVERLY"));
    EXPECT_EQ(DesTextCipher("0123456789abcdefXYZ", "QUIVERLY"), DesTextCipher("0123456789abcdef", "QUIVERLY"));
    EXPECT_EQ(DesTextCipher("pw", "QUIVERLY"), DesTextCipher("pw", "QUIVERLZ")) << "the eighth key byte is unused";
    const std::string out = DesTextCipher("口令", "QUIVERLY");
    EXPECT_EQ(out.size(), 32u);
    EXPECT_EQ(out.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(StartRecords, LoginRecordFlagWordsAndPasswordForms) {
    struct Case {
        DWORD flags;
        WORD flagWord;
        bool plainPassword;
    };
    const Case cases[] = {{0, 0x208, false}, {0x1000, 0x608, false}, {0x100000, 0x202, true}};
    for (const Case& c : cases) {
        LoginRecordFields fields{0x0112, c.flags, "zhang", "123456", 30125, "QUIVERLY"};
        const std::vector<BYTE> record = BuildLoginRecord(fields);
        ASSERT_EQ(record.size(), 220u);
        EXPECT_EQ(ReadField<WORD>(record.data(), 0), 0x0112);
        EXPECT_EQ(ReadField<WORD>(record.data(), 2), 0);
        EXPECT_EQ(ReadField<DWORD>(record.data(), 4), 0x1000119u);
        EXPECT_EQ(ReadField<WORD>(record.data(), 16), 25);
        EXPECT_EQ(ReadField<WORD>(record.data(), 18), c.flagWord) << std::hex << c.flags;
        EXPECT_EQ(textAt(record, 20, 64), "zhang");
        EXPECT_EQ(textAt(record, 84, 64), c.plainPassword ? "123456" : "D6BC7FC97CC8237A9E5142E392DFC5FF");
        EXPECT_EQ(ReadField<LONG>(record.data(), 148), 30125);
        EXPECT_EQ(ReadField<LONG>(record.data(), 216), 0);
    }
    const WORD version[4] = {3, 0, 12, 5};
    EXPECT_EQ(VersionNumber(version), 30125);
}

TEST(StartRecords, AccountQueryAndVerificationRecords) {
    const std::vector<BYTE> account = BuildAccountRecord("a-user-name-longer-than-16", "secret");
    ASSERT_EQ(account.size(), 48u);
    EXPECT_EQ(ReadField<WORD>(account.data(), 0), 0x0A00);
    EXPECT_EQ(std::string(account.begin() + 16, account.begin() + 32), "a-user-name-long");
    EXPECT_EQ(textAt(account, 32, 16), "secret");

    const std::string serial = "ABCDEFGHIJKLMNOPQRSTUVWX        ";
    const std::string password(32, 'F');
    const std::vector<BYTE> query = BuildQueryRecord(serial, password);
    const std::string text = "ball=5&w=0&ww=0&srv=1001&lg=TRUE&SN=" + serial + "&User=1&PW=" + password;
    EXPECT_EQ(text.size(), 111u);
    EXPECT_EQ(ReadField<WORD>(query.data(), 0), 0x07B6);
    EXPECT_EQ(ReadField<LONG>(query.data(), 2), 111);
    EXPECT_EQ(std::string(query.begin() + 6, query.end()), text);

    const BYTE login[] = {'c', 'o', 'o', 'k'};
    const std::vector<BYTE> packet = BuildVerificationPacket("12345", login, sizeof login);
    ASSERT_EQ(packet.size(), 62u);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 0), 0x1DBB);
    EXPECT_EQ(ReadField<LONG>(packet.data(), 2), 56);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 6), 0xFA01);
    EXPECT_EQ(std::string(packet.begin() + 30, packet.begin() + 53), "account=12345\n[cookie]{");
    EXPECT_EQ(ReadField<LONG>(packet.data(), 53), 4);
    EXPECT_EQ(packet[57], '}');
    EXPECT_EQ(std::string(packet.begin() + 58, packet.end()), "cook");
}

TEST(StartRecords, VerificationReplyKeepsEveryValueInOrder) {
    std::string text = "errno=0\nuser=li\nerrno=7\n[cookie]{";
    const LONG length = 5;
    text.append(reinterpret_cast<const char*>(&length), 4);
    text += "}a\nb=c";
    text += "tail=1\n";
    const auto values = ParseVerificationReply(text);
    EXPECT_EQ(values.at("errno"), (std::vector<std::string>{"0", "7"}));
    EXPECT_EQ(values.at("user"), (std::vector<std::string>{"li"}));
    EXPECT_EQ(values.at("cookie"), (std::vector<std::string>{"a\nb=c"}));
    EXPECT_EQ(values.at("tail"), (std::vector<std::string>{"1"}));
}

TEST(StartRecords, SettingsDefaultToWhatTheServersExpect) {
    const StartSettings settings = ReadStartSettings();
    EXPECT_EQ(settings.cipherKey, "QUIVERLY");
    EXPECT_EQ(settings.querySerial.size(), 32u);
    EXPECT_EQ(settings.queryPassword.size(), 32u);
    EXPECT_EQ(settings.verifyAccount.size(), 5u);
    EXPECT_FALSE(settings.forwardVerification);
}

} // namespace
