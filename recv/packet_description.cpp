/*
 * Turns a packet into log text by its type word: a few types have layouts of their own, the others
 * get one line with sequence byte, type and name. Layouts that carry further packets hand them
 * back to Describe one level deeper, so the same bounds checks and flags hold at every depth. A
 * packet whose bytes do not back its stated sizes gets a shorter description instead of a failure.
 * The one change made to the input is the arrival tick of a received test packet.
 */
#include "recv/packet_description.h"

#include "common/config/packet_body_codec.h"
#include "common/stock/fixed_text.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A packet inside a packet inside ... : deeper ones are left undescribed, so no packet can make
// the description recurse without end.
constexpr int kDeepestNesting = 4;

constexpr WORD kCombinedRequest = 0x8FFE;
constexpr WORD kConfigFileRequest = 0x0505;
constexpr WORD kTestPacket = 0x0904;
constexpr WORD kTestData = 0x0905;

constexpr size_t kCompressedHead = 12;
constexpr size_t kCombinedCountOffset = 16;
constexpr size_t kCombinedSizesOffset = 18;
constexpr size_t kConfigFileTextOffset = 228;
constexpr size_t kSentTestHead = 16;
constexpr size_t kReceivedTestHead = 32;
constexpr size_t kReceiveTickOffset = 12;

struct PacketName {
    WORD type;
    LPCSTR name;
};

// Searched from the top; the types are distinct, so their order does not matter. The compressed,
// combined and 0x0905 types have no entry: a combined request too short for its count is shown as
// unknown.
const PacketName kPacketNames[] = {
    {0x0000, "维持连接请求包"},
    {0x0101, "客户端数据所有初始化"},
    {0x0102, "客户端登录"},
    {0x0103, "主站信息"},
    {0x0104, "紧急公告(主推)\t"},
    {0x0105, "客户端数据部分初始化"},
    {0x0107, "登陆港股服务器"},
    {0x0108, "登陆期货服务器"},
    {0x0109, "登陆外汇服务器"},
    {0x010A, "登陆外盘服务器"},
    {0x010B, "资讯客户端登录"},
    {0x0201, "行情报价表:1-6经典操作键"},
    {0x0202, "强弱分析;指标排序;热门板块分析;区间分析;跑马灯股票列表数据;预警"},
    {0x0203, "排名报价表:61-66、点击列排序"},
    {0x0204, "综合排名报表:81-86"},
    {0x0205, "新综合排名报表:81-86"},
    {0x0301, "分时走势"},
    {0x0302, "走势图叠加、多股同列"},
    {0x0303, "买卖力道"},
    {0x0304, "历史回忆;多日分时;右小图下分时走势"},
    {0x0305, "TICK图"},
    {0x0400, "盘后分析"},
    {0x0401, "文件请求（盘后数据下载）"},
    {0x0402, "盘后分析"},
    {0x0501, "正序资讯索引数据"},
    {0x0502, "倒序资讯索引数据"},
    {0x0503, "资讯内容数据"},
    {0x0504, "自定义资讯请求（如菜单等）"},
    {0x0505, "配置文件笔请求"},
    {0x0601, "个股分笔、个股详细的分笔数据"},
    {0x0602, "个股买卖盘"},
    {0x0603, "指定长度的分笔请求"},
    {0x0604, "历史的分笔请求"},
    {0x0605, "大盘明细"},
    {0x0606, "右小图“值”"},
    {0x0607, "个股买卖盘(港股）"},
    {0x0608, "个股买卖盘(期货）"},
    {0x0609, "右小图“值”(港股)"},
    {0x060A, "右小图“值”(期货)"},
    {0x060B, "总持请求包"},
    {0x0702, "大盘领先指标"},
    {0x0703, "大盘走势"},
    {0x0704, "大盘走势－ADL"},
    {0x0705, "大盘走势－多空指标"},
    {0x0706, "大盘走势－买卖力道"},
    {0x0801, "最新的财务数据"},
    {0x0802, "历史财务数据"},
    {0x0803, "除权数据"},
    {0x0805, "港股经纪席位下委托情况"},
    {0x0901, "大单"},
    {0x0903, "保活通信包"},
    {0x0904, "测试通信包"},
    {0x0A01, "常用主推"},
    {0x0A02, "精简主推"},
    {0x0A03, "请求主推"},
    {0x0A05, "经纪主推"},
    {0x0A06, "港股分笔主推"},
    {0x0A08, "实时解盘主推"},
    {0x0B01, "增量的财务报表数据"},
};

// The difference of two tick counts, which wrap around: any two of a peer's values give one.
LONG tickSpan(LONG later, LONG earlier) {
    // Unsigned subtraction wraps where a signed one would overflow: from 0x7FFFFFF0 to 0x80000010
    // is 32.
    return static_cast<LONG>(static_cast<DWORD>(later) - static_cast<DWORD>(earlier));
}

class Describer {
public:
    Describer(BOOL bHostIsWindow, BOOL bSending) : m_bHostIsWindow(bHostIsWindow), m_bSending(bSending) {}

    CString Describe(BYTE* packet, size_t length, int depth) {
        // Depths 0 to 4 are described, five levels in all; the length test must come before the
        // type word is read.
        if (depth > kDeepestNesting || length < sizeof(WORD))
            return {};
        const WORD type = BoundedBytes(packet, length).Field<WORD>(0);
        // The sequence byte; a packet that ends before it counts as 0.
        const int n = length > 2 ? static_cast<signed char>(packet[2]) : 0;
        CString text;
        switch (type) {
        case kCompressedBodyMarker:
            return compressed(packet, length, n, depth);
        case kCombinedRequest:
            // Combined and test packets too short for their layout leave the switch and get the
            // plain line below.
            if (length >= kCombinedSizesOffset)
                return combined(packet, length, n, depth);
            break;
        case kConfigFileRequest:
            text.Format("(%d)\"配置文件请求包:%s\"", n,
                        textAt(packet, length, kConfigFileTextOffset).GetString());
            return text;
        case kTestData:
            return "通讯测试数据包";
        case kTestPacket:
            if (m_bSending && length >= kSentTestHead)
                return sentTest(packet, length, depth);
            if (!m_bSending && length >= kReceivedTestHead)
                return receivedTest(packet, length, depth);
            break;
        default:
            break;
        }
        const LPCSTR name = PacketTypeName(type);
        text.Format("(%d)(0x%X) \"%s\"", n, type, name ? name : "未知");
        return text;
    }

private:
    CString compressed(BYTE* packet, size_t length, int n, int depth) {
        CString text;
        text.Format("(%d)\"压缩数据包\"", n);
        // The length test also keeps the subtraction below from wrapping.
        if (!m_bHostIsWindow || length < kCompressedHead)
            return text;
        const BoundedBytes bytes(packet, length);
        const LONG packed = bytes.Field<LONG>(4);
        const LONG plain = bytes.Field<LONG>(8);
        // Inflated only from bytes the packet holds, and never beyond what a packet may be.
        if (packed <= 0 || plain <= 0 || static_cast<size_t>(packed) > length - kCompressedHead)
            return text;
        std::optional<std::vector<BYTE>> inflated =
            InflateExactly(packet + kCompressedHead, static_cast<size_t>(packed), plain);
        if (!inflated)
            return text;
        // The nested packet lives in the inflated copy, so a tick written while describing it does
        // not reach the caller's packet.
        text.AppendFormat("\r\n\t\t\t%s",
                          Describe(inflated->data(), inflated->size(), depth + 1).GetString());
        return text;
    }

    CString combined(BYTE* packet, size_t length, int n, int depth) {
        const BoundedBytes bytes(packet, length);
        const int count = bytes.Field<SHORT>(kCombinedCountOffset);
        CString text;
        text.Format("(%d)\"组合请求包\" -- 子请求个数:%d\r\n", n, count);
        size_t sizeAt = kCombinedSizesOffset;
        // A negative count would become a huge size_t, so it is taken as an empty table.
        // Sub-requests of 28, 44 and 30 bytes have their table at 18 and start at 24, 52 and 96.
        size_t next = kCombinedSizesOffset + 2 * static_cast<size_t>(std::max(count, 0));
        // Only the sub-requests whose size word and bytes lie in the packet.
        for (int i = 1; i <= count && sizeAt + 2 <= length; ++i, sizeAt += 2) {
            const int size = bytes.Field<SHORT>(sizeAt);
            // next is compared first because length - next would wrap once the table runs past the
            // packet. A sub-request of size 0 passes and is listed with an empty description.
            if (size < 0 || next > length || static_cast<size_t>(size) > length - next)
                break;
            text.AppendFormat("\t\t\t%02d.%s\t长度 %d\r\n", i,
                              Describe(packet + next, static_cast<size_t>(size), depth + 1).GetString(),
                              size);
            next += static_cast<size_t>(size);
        }
        return text;
    }

    CString sentTest(BYTE* packet, size_t length, int depth) {
        const BoundedBytes bytes(packet, length);
        const LONG size = bytes.Field<LONG>(4);
        const LONG sendTick = bytes.Field<LONG>(8);
        CString text;
        // The number in brackets is the packet's age in milliseconds, right across a wrap of the
        // tick count because the subtraction is unsigned.
        text.Format("测试包 发送时间:%d(%d) 大小:%d\r\n\t\t\t\t", sendTick,
                    static_cast<int>(GetTickCount() - static_cast<DWORD>(sendTick)), size);
        // The stated size is only printed; the payload's extent comes from the packet's real
        // length.
        text += Describe(packet + kSentTestHead, length - kSentTestHead, depth + 1);
        return text;
    }

    CString receivedTest(BYTE* packet, size_t length, int depth) {
        // The host sees the tick at which the packet came back.
        WriteField<DWORD>(packet, kReceiveTickOffset, GetTickCount());
        const BoundedBytes bytes(packet, length);
        const LONG size = bytes.Field<LONG>(4);
        const LONG clientSend = bytes.Field<LONG>(8);
        const LONG clientReceive = bytes.Field<LONG>(12);
        const LONG serverStart = bytes.Field<LONG>(20);
        const LONG serverEnd = bytes.Field<LONG>(24);
        // Each span is taken within one clock, so the peer's ticks need not agree with the local
        // ones. Sent at 900, received at 1000, server from 5000 to 5040: 40 of processing leaves
        // 60 for the network.
        const LONG serverTime = tickSpan(serverEnd, serverStart);
        CString text;
        text.Format("测试包 S处理时间(%d) N传输延时(%d) C发送时间(%d) C接收时间(%d) S开始处理(%d) "
                    "S处理完成(%d)\r\n\t\t\t\t",
                    serverTime, tickSpan(tickSpan(clientReceive, clientSend), serverTime), clientSend,
                    clientReceive, serverStart, serverEnd);
        // With a size of zero or less no payload is described, whatever bytes follow the head.
        if (size > 0)
            text += Describe(packet + kReceivedTestHead, length - kReceivedTestHead, depth + 1);
        return text;
    }

    // The text at offset up to its first zero byte or the packet's end.
    static CString textAt(const BYTE* packet, size_t length, size_t offset) {
        // Requests that end before the text field have an empty text; without the test, length -
        // offset would wrap.
        if (offset >= length)
            return {};
        const char* text = reinterpret_cast<const char*>(packet + offset);
        return FixedFieldText(text, length - offset);
    }

    BOOL m_bHostIsWindow;
    BOOL m_bSending;
};

} // namespace

// The result points to a literal in the table, so it stays valid and is not to be freed.
LPCSTR PacketTypeName(WORD type) {
    for (const PacketName& entry : kPacketNames)
        if (entry.type == type)
            return entry.name;
    return nullptr;
}

CString DescribePacket(BYTE* packet, size_t length, BOOL bHostIsWindow, BOOL bSending) {
    if (!packet)
        return {};
    return Describer(bHostIsWindow, bSending).Describe(packet, length, 0);
}
