#include "lmr/tables/account_service_records.h"

#include "platform/base/byte_fields.h"
#include "tools/peers/account_records_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kUserTemplate[] = "2,1,\r\nvc_user_no,l_crc_zx,\r\n%s,%d,\r\n";

CStringArray Values(std::initializer_list<const char*> values) {
    CStringArray list;
    for (const char* value : values)
        list.Add(value);
    return list;
}

// The text a request carries, after its two heads.
std::string RequestText(const PacketBuffer& buffer) {
    const size_t at = kAccountAskHeadSize + ACCOUNT_PACKET_HEAD_SIZE;
    return std::string(reinterpret_cast<const char*>(buffer.data) + at,
                       static_cast<size_t>(buffer.length) - at);
}

// Account data as the service sends it: transport head, packet head, text; the check word is made
// over the words as stored unless a test asks otherwise.
struct Answer {
    std::string text;
    short function = 20054;
    LONG error = 0;
    DWORD textLength = 0xFFFFFFFF; // the text's own length
    DWORD packetLength = 0xFFFFFFFF;
    bool hostOrderCheck = false;

    std::string Bytes() const {
        std::string data(ACCOUNT_TCP_HEAD_SIZE + ACCOUNT_PACKET_HEAD_SIZE, '\0');
        const DWORD packet = packetLength != 0xFFFFFFFF
                                 ? packetLength
                                 : static_cast<DWORD>(ACCOUNT_PACKET_HEAD_SIZE + text.size());
        WriteField<DWORD>(data.data(), 4, __builtin_bswap32(packet));
        WriteField<DWORD>(data.data(), 8, __builtin_bswap32(7));
        WriteField<DWORD>(data.data(), 12,
                          hostOrderCheck
                              ? AccountHeadChecksum(packet, 7)
                              : AccountHeadChecksum(__builtin_bswap32(packet), __builtin_bswap32(7)));
        const AccountPacketHead head{1,
                                     1,
                                     1,
                                     function,
                                     0x08080808,
                                     0,
                                     textLength != 0xFFFFFFFF ? textLength : static_cast<DWORD>(text.size()),
                                     error};
        std::memcpy(data.data() + ACCOUNT_TCP_HEAD_SIZE, &head, sizeof head);
        return data + text;
    }
};

std::string Prefixed(const std::string& data, DWORD announced) {
    std::string prefix = "2003" + std::string(4, '\0');
    WriteField<DWORD>(prefix.data(), 4, announced);
    return prefix + data;
}

int Parse(const std::string& data, AccountFieldMap& fields, CString& error) {
    return ParseAccountReply(fields, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size()), error);
}

TEST(AccountServiceRecordsTest, AUserRequestHasTheWorkedSizes) {
    PacketBuffer buffer;
    ASSERT_EQ(76, BuildAccountRequest(Values({"8001", "123"}), kUserTemplate, buffer, 0x1234, 20054));
    EXPECT_EQ(76, buffer.length);
    EXPECT_EQ("2\x01"
              "1\x01vc_user_no\x01l_crc_zx\x01"
              "8001\x01"
              "123\x01",
              RequestText(buffer));
    EXPECT_EQ(0x0C0A, ReadField<WORD>(buffer.data, 0));
    EXPECT_EQ(0x1234u, ReadField<DWORD>(buffer.data, 4));
    EXPECT_EQ(76, ReadField<WORD>(buffer.data, 16));
    EXPECT_EQ(52u, ReadField<DWORD>(buffer.data, 20));
    const auto head = ReadField<AccountPacketHead>(buffer.data, kAccountAskHeadSize);
    const int fields[] = {head.lead, head.direction, head.fixedWord, head.function, head.reserved};
    EXPECT_EQ((std::vector<int>{1, 0, 1, 20054, 0}), std::vector<int>(std::begin(fields), std::end(fields)));
    const DWORD words[] = {head.fixedLong, head.textLength, static_cast<DWORD>(head.errorNumber)};
    EXPECT_EQ((std::vector<DWORD>{0x08080808u, 33u, 0u}),
              std::vector<DWORD>(std::begin(words), std::end(words)));
}

TEST(AccountServiceRecordsTest, ValuesFillTheTemplateByTheirConversions) {
    const struct {
        const char* format;
        CStringArray values;
        const char* text; // null: nothing built
    } cases[] = {
        {"1,1,\r\na,\r\n%s,\r\n", Values({"x,y"}),
         "1\x01"
         "1\x01"
         "a\x01x\x01y\x01"},
        {"1,1,\r\na,\r\n%s,\r\n", Values({"5%"}),
         "1\x01"
         "1\x01"
         "a\x01"
         "5%\x01"},
        {"1,1,\r\na,\r\n%s,\r\n", Values({"%s%d"}),
         "1\x01"
         "1\x01"
         "a\x01%s%d\x01"},
        {"3,1,\r\na,b,c,\r\n%s,%d,%s,\r\n", Values({"p", "2"}),
         "3\x01"
         "1\x01"
         "a\x01"
         "b\x01"
         "c\x01p\x01"
         "2\x01"},
        {"3,1,\r\na,b,c,\r\n%s,%d,%s,\r\n", Values({"p", "2", "q", "r"}), nullptr},
        {"2,1,\r\na,b,\r\n%5d,%s,\r\n", Values({"9", "t"}),
         "2\x01"
         "1\x01"
         "a\x01"
         "b\x01t\x01"},
        {"2,1,\r\na,b,\r\n%d,%c,\r\n", Values({"", ""}),
         "2\x01"
         "1\x01"
         "a\x01"
         "b\x01"
         "0\x01"
         "0\x01"},
        {"2,1,\r\na,b,\r\n%D,%C,\r\n", Values({"  -12x", "xyz"}),
         "2\x01"
         "1\x01"
         "a\x01"
         "b\x01-12\x01x\x01"},
        {"1,1,\r\n名字,\r\n%s,\r\n", Values({"乙"}),
         "1\x01"
         "1\x01名字\x01乙\x01"},
        {"no conversion", Values({"a"}), nullptr},
        {"%s", Values({}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        PacketBuffer buffer;
        const int length = BuildAccountRequest(c.values, c.format, buffer, 1, 1);
        if (c.text == nullptr) {
            EXPECT_EQ(0, length);
            continue;
        }
        ASSERT_EQ(buffer.length, length);
        EXPECT_EQ(c.text, RequestText(buffer));
    }
}

TEST(AccountServiceRecordsTest, TheLengthWordOfALongRequestWraps) {
    PacketBuffer buffer;
    const CString value(std::string(65536 - 43 + 5, 'v').c_str());
    const int length = BuildAccountRequest(Values({value}), "%s", buffer, 1, 1);
    EXPECT_EQ(65541, length);
    EXPECT_EQ(5, ReadField<WORD>(buffer.data, 16));
    EXPECT_EQ(65541u - 24, ReadField<DWORD>(buffer.data, 20));
}

TEST(AccountServiceRecordsTest, TheHeadCheckRotatesTheStoredWords) {
    EXPECT_EQ(0x02080000u, AccountHeadChecksum(1, 1));
    EXPECT_EQ(0x00040000u, AccountHeadChecksum(0x80000000u, 0));
    EXPECT_EQ(0x01000000u, AccountHeadChecksum(0, 0x80000000u));
}

TEST(AccountServiceRecordsTest, AnswersDecodeOrFailWithTheirCodes) {
    const std::string good = Answer{"2\x01"
                                    "1\x01"
                                    "a\x01"
                                    "b\x01x\x01y\x01"}
                                 .Bytes();
    std::string verify = Answer{"", kAccountVerifyFunction}.Bytes();
    verify.resize(ACCOUNT_TCP_HEAD_SIZE + ACCOUNT_VERIFY_HEAD_SIZE, '\0');
    // The answer of one column and no rows, its head changed as the case says.
    const auto oneEmptyColumn = [](auto change) {
        Answer a{"1\x01"
                 "0\x01"
                 "a\x01"};
        change(a);
        return a.Bytes();
    };
    const struct {
        const char* name;
        std::string data;
        int result;
        const char* error;
        const char* a; // the values of a, joined with "|"; null: no list
    } cases[] = {
        {"three empty columns",
         Answer{"3\x01"
                "0\x01"
                "a\x01"
                "b\x01"
                "c\x01"}
             .Bytes(),
         0, "", ""},
        {"a partial row is dropped",
         Answer{"2\x01"
                "1\x01"
                "a\x01"
                "b\x01x\x01y\x01z"}
             .Bytes(),
         0, "", "x"},
        {"a row short",
         Answer{"2\x01"
                "2\x01"
                "a\x01"
                "b\x01x\x01y\x01"}
             .Bytes(),
         -99, "行列返回错误！", nullptr},
        {"a bare message", Answer{"服务忙"}.Bytes(), -99, "服务忙", nullptr},
        {"no columns",
         Answer{"0\x01"
                "1\x01"}
             .Bytes(),
         -1, "行列返回错误！", nullptr},
        {"the service's error",
         Answer{"2\x01"
                "1\x01"
                "a\x01"
                "error_info\x01"
                "1\x01无权限\x01",
                20054, 7}
             .Bytes(),
         7, "无权限", "1"},
        {"a prefix four bytes short", Prefixed(good, static_cast<DWORD>(good.size() - 4)), -2, "Worning!!!!",
         nullptr},
        {"a prefix that agrees", Prefixed(good, static_cast<DWORD>(good.size())), 0, "", "x"},
        {"a prefix cut short", std::string("2003\x05\x00", 6), -1, "", nullptr},
        {"a check over host-order words", oneEmptyColumn([](Answer& a) { a.hostOrderCheck = true; }), -4,
         "数据头校验错误", nullptr},
        {"a short transport head", good.substr(0, 15), -3, "数据Tcp头长度错误", nullptr},
        {"a packet shorter than its head", oneEmptyColumn([](Answer& a) { a.packetLength = 18; }), -5,
         "数据包Packet数据长度错误", nullptr},
        {"a packet longer than what came", oneEmptyColumn([](Answer& a) { a.packetLength = 200; }), -6,
         "数据长度错误", nullptr},
        {"a text longer than what came", oneEmptyColumn([](Answer& a) { a.textLength = 7; }), -6,
         "数据长度错误", nullptr},
        {"a verification of 563 bytes", verify, -10, "验证(-30000)长度错误", nullptr},
        {"a verification's text",
         verify + "1\x01"
                  "1\x01"
                  "a\x01"
                  "v\x01",
         0, "", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountFieldMap fields;
        CString error;
        EXPECT_EQ(c.result, Parse(c.data, fields, error));
        EXPECT_EQ(CString(c.error), error);
        const auto a = fields.find("a");
        if (c.a == nullptr) {
            EXPECT_TRUE(a == fields.end());
        } else {
            ASSERT_TRUE(a != fields.end());
            CString joined;
            for (const CString& value : a->second)
                joined += (joined.IsEmpty() ? "" : "|") + value;
            EXPECT_EQ(CString(c.a), joined);
        }
        FreeAccountFields(fields);
        EXPECT_TRUE(fields.empty());
    }
}

TEST(AccountServiceRecordsTest, TheServiceAnswersWhatARequestAsks) {
    peers::AccountRecordService service;
    service.SetTable(20054,
                     {{"l_service_no", "vc_service_name"}, {{"100", "财经资讯"}, {"101", "要闻,精选"}}});
    PacketBuffer request;
    ASSERT_NE(0, BuildAccountRequest(Values({"8001", "123"}), kUserTemplate, request, 0x77, 20054));
    const std::string answer =
        service.Answer(std::string_view(reinterpret_cast<const char*>(request.data), request.length));
    ASSERT_GT(answer.size(), 20u);
    EXPECT_EQ(0x77u, ReadField<DWORD>(answer.data(), 4));
    AccountFieldMap fields;
    CString error;
    ASSERT_EQ(0, ParseAccountReply(fields, reinterpret_cast<const BYTE*>(answer.data()) + 20,
                                   ReadField<DWORD>(answer.data(), 16), error));
    EXPECT_EQ((std::vector<CString>{"财经资讯", "要闻,精选"}), fields["vc_service_name"]);
    EXPECT_EQ((std::vector<std::string>{"20054 vc_user_no=8001 l_crc_zx=123"}), service.Trace());
}

} // namespace
