#include "common/config/answer_extras.h"
#include "common/config/comm_notify_record.h"
#include "common/config/ini_file.h"
#include "common/config/out_data_buffer.h"
#include "common/config/user_check_addr.h"
#include "common/config/user_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class UserCheckAddrTest : public ::testing::Test {
protected:
    void SetUp() override { ResetUserPathCaches(); }
    CString File() { return GetUserPath(4, 0) + "userCheckAddr.cfg"; }
};

TEST_F(UserCheckAddrTest, EntriesRotateFromTheOneUsedLast) {
    WriteIniString("TCP/IP", "默认项", "3", File());
    for (int i = 1; i <= 3; ++i) {
        CString key;
        key.Format("Address%i", i);
        WriteIniString("TCP/IP", key, CString("10.0.0.") + char('0' + i), File());
        key.Format("Port%i", i);
        WriteIniString("TCP/IP", key, CString("700") + char('0' + i), File());
    }
    CUserCheckAddr list("userCheckAddr.cfg");
    CString address, port;
    ASSERT_EQ(1, list.GetAddress(address, port));
    EXPECT_EQ(CString("10.0.0.3"), address);
    EXPECT_EQ(CString("7003"), port);
    list.Next();
    EXPECT_EQ(0, list.GetAddress(address, port)) << "past the last entry one read fails";
    ASSERT_EQ(1, list.GetAddress(address, port));
    EXPECT_EQ(CString("10.0.0.1"), address);
    EXPECT_EQ(1, ReadIniIntDefault("TCP/IP", "默认项", 0, File()));
}

TEST_F(UserCheckAddrTest, MissingFileHasNoAddress) {
    CUserCheckAddr list("none.cfg");
    CString address, port;
    EXPECT_EQ(0, list.GetAddress(address, port));
    list.Next();
    EXPECT_EQ(0, list.GetAddress(address, port));
}

TEST(OutDataBufferTest, SameSizeKeepsTheBytesAndOtherSizesReplaceThem) {
    COutDataBuffer buffer;
    buffer.Init(1);
    EXPECT_FALSE(buffer.IsValid());
    buffer.Alloc(8);
    ASSERT_TRUE(buffer.IsValid());
    EXPECT_EQ(0, buffer.m_pData[7]);
    buffer.m_pData[0] = 'x';
    buffer.Alloc(8);
    EXPECT_EQ('x', buffer.m_pData[0]) << "not zeroed";
    ASSERT_EQ(1, buffer.SetText("hello"));
    EXPECT_EQ(6, buffer.m_nSize);
    EXPECT_STREQ("hello", reinterpret_cast<char*>(buffer.m_pData));
    buffer.Alloc(0);
    EXPECT_FALSE(buffer.IsValid());
}

TEST(OutDataBufferTest, ABufferThatDoesNotOwnItsDataNeverFreesIt) {
    static BYTE plugInBlock[16];
    COutDataBuffer buffer;
    buffer.Init(0);
    buffer.m_pfnAlloc = [](int, int) -> BYTE* { return plugInBlock; };
    buffer.Alloc(16);
    EXPECT_EQ(plugInBlock, buffer.m_pData);
    buffer.Free();
    EXPECT_EQ(plugInBlock, buffer.m_pData);
    EXPECT_EQ(16, buffer.m_nSize);
}

TEST(OutDataBufferTest, MissingPlugInLibraryAnswersZero) {
    COutDataDll library("infoDll.dll");
    COutDataBuffer buffer;
    buffer.Init(1);
    EXPECT_EQ(0, library.GetOutData(&buffer, 1, 2));
}

struct ExtrasPacket {
    std::vector<BYTE> bytes;
    CommNotifyRecord notify{};
};

ExtrasPacket MakeExtrasPacket(WORD flags, LONG n, size_t trailing, DWORD notified) {
    ExtrasPacket packet;
    packet.bytes.assign(24 + (n > 0 ? n : 0) + trailing, 0);
    std::memcpy(packet.bytes.data() + 10, &flags, 2);
    std::memcpy(packet.bytes.data() + 20, &n, 4);
    for (size_t i = 0; i < trailing; ++i)
        packet.bytes[24 + (n > 0 ? n : 0) + i] = static_cast<BYTE>(i + 1);
    packet.notify.dwDataLength = notified;
    return packet;
}

TEST(ReadAnswerExtrasTest, PresentBlocksFollowTheAnswerInFlagOrder) {
    ExtrasPacket packet = MakeExtrasPacket(0x8800, 10, 38, 24 + 10 + 38 + 1);
    BYTE out78[78], out24[24], out14[14];
    std::memset(out78, 0xEE, sizeof(out78));
    const WORD* flags = ReadAnswerExtras(packet.bytes.data(), &packet.notify, out78, out24, out14);
    ASSERT_EQ(reinterpret_cast<const WORD*>(packet.bytes.data() + 10), flags);
    EXPECT_EQ(std::vector<BYTE>(78, 0), std::vector<BYTE>(out78, out78 + 78));
    EXPECT_EQ(0, std::memcmp(out24, packet.bytes.data() + 34, 24));
    EXPECT_EQ(0, std::memcmp(out14, packet.bytes.data() + 58, 14));
}

TEST(ReadAnswerExtrasTest, ShortOrNegativeLengthsCopyNothing) {
    struct Case {
        LONG n;
        DWORD notified;
    };
    // N past the packet, a negative N, a notified length below the head, and a huge N whose remainder
    // would wrap around when compared without sign.
    const Case cases[] = {{10, 30}, {-5, 200}, {0, 0}, {0, 20}, {0x7FFFFFF0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ExtrasPacket packet = MakeExtrasPacket(0x8A00, c.n > 1000 ? 0 : c.n, 0, c.notified);
        std::memcpy(packet.bytes.data() + 20, &c.n, 4);
        BYTE out78[78], out24[24], out14[14];
        ReadAnswerExtras(packet.bytes.data(), &packet.notify, out78, out24, out14);
        LONG absent = 0;
        std::memcpy(&absent, out14 + 4, 4);
        EXPECT_EQ(-1, absent);
        EXPECT_EQ(std::vector<BYTE>(24, 0), std::vector<BYTE>(out24, out24 + 24));
    }
}

TEST(DayMarkTest, ChainsHaveFourNodes) {
    StockDayMarkArray marks;
    StockDayMark* head = AddDayMark(marks);
    AddDayMark(marks);
    ASSERT_EQ(2, marks.GetSize());
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(nullptr, GetDayMarkNode(head, k)) << k;
        EXPECT_EQ(0, GetDayMarkNode(head, k)->value);
    }
    EXPECT_EQ(nullptr, GetDayMarkNode(head, 3));
    EXPECT_EQ(GetDayMarkNode(head, 1), GetDayMarkNode(head, 0)->next);
    marks.Clear();
    EXPECT_EQ(0, marks.GetSize());
}

TEST(PadRightTest, PadsToTheLengthAndKeepsLongerTexts) {
    EXPECT_EQ(CString("ab   "), PadRight("ab", 5));
    EXPECT_EQ(CString("abcdef"), PadRight("abcdef", 3));
    EXPECT_EQ(0x0E06, GetAskTypeE06());
}

} // namespace
