/*
 * Builds packets byte by byte and checks the text DescribePacket gives for them. The builders take
 * counts and sizes apart from the data they describe, so a test can make a packet contradict
 * itself; other tests overwrite a field after building. Checks that need only the text go through
 * described, which works on a copy, while one received test packet is passed directly because its
 * bytes are examined afterwards.
 */
#include "recv/packet_description.h"

#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"
#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace packet_description_test {

// Bytes not set stay zero, which also ends text fields early. The guards allow packets too short
// for a type or sequence byte.
std::vector<BYTE> packet(WORD type, signed char n, size_t length) {
    std::vector<BYTE> bytes(length, 0);
    if (length >= 2)
        WriteField<WORD>(bytes.data(), 0, type);
    if (length >= 3)
        bytes[2] = static_cast<BYTE>(n);
    return bytes;
}

std::vector<BYTE> compressed(const std::vector<BYTE>& inner, LONG statedPlain, signed char n = 1) {
    // compressBound gives the worst case; compress then lowers packedLength to the bytes really
    // written, and only those are copied.
    uLongf packedLength = compressBound(inner.size());
    std::vector<BYTE> packed(packedLength);
    compress(packed.data(), &packedLength, inner.data(), inner.size());
    std::vector<BYTE> bytes = packet(0x8001, n, 12 + packedLength);
    WriteField<LONG>(bytes.data(), 4, static_cast<LONG>(packedLength));
    WriteField<LONG>(bytes.data(), 8, statedPlain);
    std::copy(packed.begin(), packed.begin() + static_cast<long>(packedLength), bytes.begin() + 12);
    return bytes;
}

// A combined request of the sub-requests, with its count and size table as given.
std::vector<BYTE> combined(const std::vector<std::vector<BYTE>>& parts, SHORT count, signed char n = 2) {
    // The table has one entry for each real part, whatever count says, so a larger count makes the
    // reader place the sub-requests too far on.
    std::vector<BYTE> bytes = packet(0x8FFE, n, 18 + 2 * parts.size());
    WriteField<SHORT>(bytes.data(), 16, count);
    for (size_t i = 0; i < parts.size(); ++i) {
        // data() is fetched anew each time because the insert below may move the buffer.
        WriteField<SHORT>(bytes.data(), 18 + 2 * i, static_cast<SHORT>(parts[i].size()));
        bytes.insert(bytes.end(), parts[i].begin(), parts[i].end());
    }
    return bytes;
}

std::string described(std::vector<BYTE> bytes, BOOL sending = FALSE, BOOL hostIsWindow = TRUE) {
    return DescribePacket(bytes.data(), bytes.size(), hostIsWindow, sending).GetString();
}

TEST(PacketDescription, NamedUnknownAndTooShortPackets) {
    // The last three are cut short: two bytes give a sequence of 0, one byte gives no text, and
    // ten bytes fall short of the 32-byte head of a received test packet.
    struct Case {
        std::vector<BYTE> bytes;
        std::string expected;
    } cases[] = {
        {packet(0x0201, 3, 20), "(3)(0x201) \"行情报价表:1-6经典操作键\""},
        {packet(0x0104, -1, 20), "(-1)(0x104) \"紧急公告(主推)\t\""},
        {packet(0x7777, 0, 20), "(0)(0x7777) \"未知\""},
        {packet(0x0905, 0, 20), "通讯测试数据包"},
        {packet(0x0301, 0, 2), "(0)(0x301) \"分时走势\""},
        {packet(0x0301, 0, 1), ""},
        {packet(0x0904, 0, 10), "(0)(0x904) \"测试通信包\""}, // too short for its fields
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(c.bytes), c.expected);
}

TEST(PacketDescription, ConfigFileRequestTextEndsAtItsZeroOrThePacket) {
    std::vector<BYTE> bytes = packet(0x0505, 4, 240);
    std::memcpy(&bytes[228], "hq.ini", 6);
    EXPECT_EQ(described(bytes), "(4)\"配置文件请求包:hq.ini\"");
    // Three text bytes fill the packet to its end at 231, with no zero byte to stop at.
    std::vector<BYTE> cut = packet(0x0505, 4, 231);
    std::memcpy(&cut[228], "abc", 3);
    EXPECT_EQ(described(cut), "(4)\"配置文件请求包:abc\"");
    EXPECT_EQ(described(packet(0x0505, 4, 100)), "(4)\"配置文件请求包:\"");
}

TEST(PacketDescription, CompressedPacketsAreInflatedOnlyWhenEverythingFits) {
    const std::vector<BYTE> inner = packet(0x0301, 7, 200);
    EXPECT_EQ(described(compressed(inner, 200)), "(1)\"压缩数据包\"\r\n\t\t\t(7)(0x301) \"分时走势\"");
    // One byte off the real 200 is enough for the contents to be left out.
    EXPECT_EQ(described(compressed(inner, 199)), "(1)\"压缩数据包\"");
    EXPECT_EQ(described(compressed(inner, 200), FALSE, FALSE), "(1)\"压缩数据包\"");
    // Stated sizes the packet cannot back: the compressed bytes run past it, or the plain size is
    // beyond any packet.
    std::vector<BYTE> overrun = compressed(inner, 200);
    // The stated size counts the 12-byte head as well, so it is 12 more than the bytes that follow
    // the head.
    WriteField<LONG>(overrun.data(), 4, static_cast<LONG>(overrun.size()));
    EXPECT_EQ(described(overrun), "(1)\"压缩数据包\"");
    std::vector<BYTE> huge = compressed(inner, 200);
    WriteField<LONG>(huge.data(), 8, 104857600);
    EXPECT_EQ(described(huge), "(1)\"压缩数据包\"");
    EXPECT_EQ(described(packet(0x8001, 1, 8)), "(1)\"压缩数据包\"");
}

TEST(PacketDescription, CombinedRequestsListTheSubRequestsThatFit) {
    const std::vector<std::vector<BYTE>> parts = {packet(0x0201, 0, 28), packet(0x0A01, 0, 44),
                                                  packet(0x0602, 0, 30)};
    EXPECT_EQ(described(combined(parts, 3)), "(2)\"组合请求包\" -- 子请求个数:3\r\n"
                                             "\t\t\t01.(0)(0x201) \"行情报价表:1-6经典操作键\"\t长度 28\r\n"
                                             "\t\t\t02.(0)(0xA01) \"常用主推\"\t长度 44\r\n"
                                             "\t\t\t03.(0)(0x602) \"个股买卖盘\"\t长度 30\r\n");
    // A size beyond the packet ends the list; a count whose size table pushes the sub-requests past
    // the packet describes none.
    std::vector<BYTE> overrun = combined(parts, 3);
    // Offset 20 is the second entry of the size table, 18 + 2 * 1.
    WriteField<SHORT>(overrun.data(), 20, 500);
    EXPECT_EQ(described(overrun), "(2)\"组合请求包\" -- 子请求个数:3\r\n"
                                  "\t\t\t01.(0)(0x201) \"行情报价表:1-6经典操作键\"\t长度 28\r\n");
    // Fifty entries put the first sub-request at 18 + 100 = 118 of 126 bytes; the 8 left cannot
    // hold its 28.
    EXPECT_EQ(described(combined(parts, 50)), "(2)\"组合请求包\" -- 子请求个数:50\r\n");
    EXPECT_EQ(described(combined({}, -3)), "(2)\"组合请求包\" -- 子请求个数:-3\r\n");
}

TEST(PacketDescription, NestingStopsAFewLevelsDown) {
    std::vector<BYTE> nested = packet(0x0301, 0, 20);
    // Each level adds 20 bytes, so the outermost request holds a part of 1000 bytes, which fits
    // the 16-bit size.
    for (int level = 0; level < 50; ++level)
        nested = combined({nested}, 1);
    const std::string text = described(nested);
    size_t shown = 0;
    for (size_t at = text.find("组合请求包"); at != std::string::npos; at = text.find("组合请求包", at + 1))
        ++shown;
    // Depths 0 to 4 each show their heading; the sixth request is left undescribed, so the packet
    // at the core is not reached.
    EXPECT_EQ(shown, 5u);
    EXPECT_EQ(text.find("分时走势"), std::string::npos);
}

TEST(PacketDescription, TestPacketsSentAndReceived) {
    platform::testing::FakeClock clock;
    // The exact spans expected below hold only if the description reads this same tick.
    const auto now = static_cast<LONG>(GetTickCount());
    std::vector<BYTE> sent = packet(0x0904, 0, 36);
    WriteField<LONG>(sent.data(), 4, 20);
    WriteField<LONG>(sent.data(), 8, now - 30);
    WriteField<WORD>(sent.data(), 16, 0x0201);
    EXPECT_EQ(described(sent, TRUE), "测试包 发送时间:" + std::to_string(now - 30) +
                                         "(30) 大小:20\r\n\t\t\t\t(0)(0x201) \"行情报价表:1-6经典操作键\"");

    // A 32-byte head and 8 bytes of payload. Offset 12 is left zero for the description to fill.
    std::vector<BYTE> received = packet(0x0904, 0, 40);
    WriteField<LONG>(received.data(), 4, 8);
    WriteField<LONG>(received.data(), 8, now - 100);
    WriteField<LONG>(received.data(), 20, 5000);
    WriteField<LONG>(received.data(), 24, 5040);
    WriteField<WORD>(received.data(), 32, 0x0A03);
    const std::string text = DescribePacket(received.data(), received.size(), TRUE, FALSE).GetString();
    // The tick of arrival is written into the packet, where the host will find it.
    EXPECT_EQ(ReadField<LONG>(received.data(), 12), now);
    EXPECT_EQ(text, "测试包 S处理时间(40) N传输延时(60) C发送时间(" + std::to_string(now - 100) +
                        ") C接收时间(" + std::to_string(now) +
                        ") S开始处理(5000) S处理完成(5040)\r\n\t\t\t\t(0)(0xA03) \"请求主推\"");
    // Ticks from a peer wrap around like the clock's own.
    WriteField<LONG>(received.data(), 20, INT32_MIN);
    // 6395406 - INT32_MIN is 2153879054, beyond a signed 32-bit value; less 2^32 it is
    // -2141088242.
    WriteField<LONG>(received.data(), 24, 6395406);
    EXPECT_NE(described(received).find("S处理时间(-2141088242)"), std::string::npos);
    // Too short for the tick: nothing is written.
    std::vector<BYTE> short_ = packet(0x0904, 0, 14);
    EXPECT_EQ(described(short_), "(0)(0x904) \"测试通信包\"");
}

} // namespace packet_description_test
