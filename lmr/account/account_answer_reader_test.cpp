#include "lmr/account/account_answer_reader.h"

#include "lmr/account/account_packet_test_support.h"

#include "platform/base/byte_fields.h"
#include "tools/peers/account_records_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD kRequester = 0x1234;

std::string Packet(const std::string& body, DWORD requester = kRequester, WORD type = 0x0C0A) {
    return AccountServicePacket(requester, body, type);
}

TEST(AccountAnswerReaderTest, OnlyThisRequestersCheckedFramesAreRead) {
    const std::string data = peers::AccountAnswerData(20105,
                                                      "1\x01"
                                                      "0\x01"
                                                      "a\x01",
                                                      0, 3);
    std::string broken = data;
    broken[12] ^= 1;
    struct Case {
        const char* name;
        std::string packet;
        bool read;
        bool disagrees;
    };
    const Case cases[] = {
        {"as sent", Packet(data), true, false},
        {"another requester", Packet(data, kRequester + 1), false, false},
        {"another type", Packet(data, kRequester, 0x0C0B), false, false},
        {"check broken", Packet(broken), false, false},
        {"head only", Packet(data.substr(0, 34)), false, false},
        {"prefix that agrees", Packet(WithLengthPrefix(data, static_cast<DWORD>(data.size()))), true, false},
        {"prefix that disagrees", Packet(WithLengthPrefix(data, 7)), true, true},
        {"prefix alone", Packet("2003"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer =
            ReadAccountAnswer(reinterpret_cast<const BYTE*>(c.packet.data()), c.packet.size(), kRequester);
        ASSERT_EQ(c.read, answer.has_value());
        if (!answer)
            continue;
        EXPECT_EQ(c.disagrees, answer->prefixDisagrees);
        EXPECT_EQ(data.size() - 16, answer->size);
        EXPECT_EQ(20105, ReadField<short>(answer->record, 4));
    }
}

TEST(AccountAnswerReaderTest, TheBodyLengthIsBoundedByTheBytesReceived) {
    const std::string data = peers::AccountAnswerData(20105,
                                                      "1\x01"
                                                      "0\x01"
                                                      "a\x01",
                                                      0, 3);
    std::string packet = Packet(data);
    WriteField<DWORD>(packet.data(), 16, 1u << 30);
    const auto answer =
        ReadAccountAnswer(reinterpret_cast<const BYTE*>(packet.data()), packet.size(), kRequester);
    ASSERT_TRUE(answer);
    EXPECT_EQ(data.size() - 16, answer->size);
    EXPECT_FALSE(ReadAccountAnswer(nullptr, 0, kRequester));
}

} // namespace
