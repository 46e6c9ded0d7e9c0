#include "lmr/tables/account_service_records.h"

#include "common/config/uo_tools.h"
#include "platform/base/bounded_bytes.h"

#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kSeparator = '\x01';
constexpr char kLengthPrefix[] = "2003";
constexpr size_t kLengthPrefixSize = 8;
constexpr DWORD kFixedLong = 0x08080808;
constexpr size_t kAskKeyAt = 4;
constexpr size_t kAskLengthAt = 16;
constexpr size_t kAskPacketLengthAt = 20;
constexpr size_t kVerifyTextAt = ACCOUNT_TCP_HEAD_SIZE + ACCOUNT_VERIFY_HEAD_SIZE;
constexpr size_t kTextAt = ACCOUNT_TCP_HEAD_SIZE + ACCOUNT_PACKET_HEAD_SIZE;

// A decimal read as the service's own reader does: blanks, a sign, digits up to the first other
// character; no digits give 0.
long readDecimal(const CString& value) {
    return std::strtol(value.IsEmpty() ? "0" : static_cast<LPCSTR>(value), nullptr, 10);
}

// One value in the form its conversion letter asks; false for a letter that takes none.
bool convert(char letter, const CString& value, CString& out) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'd':
        out.Format("%ld", readDecimal(value));
        return true;
    case 's':
        out = value;
        return true;
    case 'c':
        out = value.IsEmpty() ? CString("0") : value.Left(1);
        return true;
    default:
        return false;
    }
}

// Commas become separators character by character, so the second byte of a GBK character is never
// taken for one.
void commasToSeparators(CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < text.GetLength()) {
            out += text.Mid(i, 2);
            ++i;
        } else {
            out += byte == ',' ? kSeparator : static_cast<char>(byte);
        }
    }
    text = out;
}

CString fillTemplate(const CStringArray& values, const CStringArray& pieces) {
    CString text = pieces[0];
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        const CString& piece = pieces[i + 1];
        CString converted;
        if (piece.IsEmpty() || !convert(piece[0], values[i], converted))
            continue;
        text += converted + piece.Mid(1);
    }
    text.Replace("\r\n", "");
    commasToSeparators(text);
    return text;
}

} // namespace

DWORD AccountTcpHead::GetPacketLength() const {
    return std::endian::native == std::endian::little ? __builtin_bswap32(packetLength) : packetLength;
}

uint32_t AccountHeadChecksum(uint32_t word4, uint32_t word8) {
    return std::rotl(word4, 19) ^ std::rotl(word8, 25);
}

int BuildAccountRequest(const CStringArray& values, const CString& strTemplate, PacketBuffer& buffer,
                        DWORD requester, short function) {
    CStringArray pieces;
    CUOTools::SplitString(strTemplate, "%", pieces);
    if (values.GetSize() == 0 || pieces.GetSize() <= values.GetSize())
        return 0;
    const CString text = fillTemplate(values, pieces);
    const size_t packetLength = ACCOUNT_PACKET_HEAD_SIZE + static_cast<size_t>(text.GetLength());
    const size_t total = kAccountAskHeadSize + packetLength;

    buffer.Alloc(static_cast<int>(total));
    WriteField<WORD>(buffer.data, 0, kAccountServiceRecordType);
    WriteField<DWORD>(buffer.data, kAskKeyAt, requester);
    // The record's length word keeps only its low 16 bits, as the head has no room for more.
    WriteField<WORD>(buffer.data, kAskLengthAt, static_cast<WORD>(total));
    WriteField<DWORD>(buffer.data, kAskPacketLengthAt, static_cast<DWORD>(packetLength));
    const AccountPacketHead head{1, 0, 1, function, kFixedLong, 0, static_cast<DWORD>(text.GetLength()), 0};
    std::memcpy(buffer.data + kAccountAskHeadSize, &head, sizeof head);
    std::memcpy(buffer.data + kAccountAskHeadSize + sizeof head, static_cast<LPCSTR>(text),
                static_cast<size_t>(text.GetLength()));
    return static_cast<int>(total);
}

int ParseAccountTable(AccountFieldMap& fields, const CString& strText, CString& strError) {
    CStringArray parts;
    CUOTools::SplitString(strText, CString(kSeparator), parts);
    // A final separator ends the last field; it starts no empty one.
    if (parts.GetSize() > 0 && parts[parts.GetSize() - 1].IsEmpty())
        parts.RemoveAt(parts.GetSize() - 1);
    if (parts.GetSize() < 2) {
        if (parts.GetSize() == 1)
            strError = parts[0];
        return -99;
    }
    const long columns = readDecimal(parts[0]);
    const long valueRows = readDecimal(parts[1]);
    if (columns < 1) {
        strError = "行列返回错误！";
        return -1;
    }
    // The name row comes first; the counts are compared without adding to a count the service sent.
    const long rows = (parts.GetSize() - 2) / columns;
    if (rows - 1 != valueRows) {
        strError = "行列返回错误！";
        return -99;
    }
    for (long c = 0; c < columns; ++c)
        fields[parts[2 + c]].clear();
    for (long r = 1; r < rows; ++r)
        for (long c = 0; c < columns; ++c)
            fields[parts[2 + c]].push_back(parts[2 + columns * r + c]);
    return 0;
}

int ParseAccountReply(AccountFieldMap& fields, const BYTE* data, DWORD length, CString& strError) {
    if (data == nullptr)
        return -3;
    if (length >= 4 && std::memcmp(data, kLengthPrefix, 4) == 0) {
        if (static_cast<LONG>(length) < static_cast<LONG>(kLengthPrefixSize))
            return -1;
        const DWORD announced = BoundedBytes(data, length).Field<DWORD>(4);
        data += kLengthPrefixSize;
        length -= kLengthPrefixSize;
        if (announced != length) {
            strError = "Worning!!!!";
            return -2;
        }
    }
    if (length < ACCOUNT_TCP_HEAD_SIZE) {
        strError = "数据Tcp头长度错误";
        return -3;
    }
    AccountTcpHead tcp;
    std::memcpy(&tcp, data, sizeof tcp);
    if (tcp.checksum != AccountHeadChecksum(tcp.packetLength, tcp.checkWord)) {
        strError = "数据头校验错误";
        return -4;
    }
    if (tcp.GetPacketLength() < ACCOUNT_PACKET_HEAD_SIZE) {
        strError = "数据包Packet数据长度错误";
        return -5;
    }
    // Neither length word is the service's promise of what arrived: both must lie inside it.
    if (tcp.GetPacketLength() > length - ACCOUNT_TCP_HEAD_SIZE) {
        strError = "数据长度错误";
        return -6;
    }
    AccountPacketHead head;
    std::memcpy(&head, data + ACCOUNT_TCP_HEAD_SIZE, sizeof head);
    size_t textAt = kTextAt;
    size_t textLength = head.textLength;
    if (head.function == kAccountVerifyFunction) {
        if (length <= kVerifyTextAt) {
            strError = "验证(-30000)长度错误";
            return -10;
        }
        textAt = kVerifyTextAt;
        textLength = length - kVerifyTextAt;
    } else if (textLength > length - kTextAt) {
        strError = "数据长度错误";
        return -6;
    }
    const CString text(reinterpret_cast<LPCSTR>(data + textAt), static_cast<int>(textLength));
    const int result = ParseAccountTable(fields, text, strError);
    if (result != 0 || head.errorNumber == 0)
        return result;
    const auto info = fields.find("error_info");
    if (info != fields.end() && !info->second.empty())
        strError = info->second.front();
    return head.errorNumber;
}

void FreeAccountFields(AccountFieldMap& fields) {
    fields.clear();
}
