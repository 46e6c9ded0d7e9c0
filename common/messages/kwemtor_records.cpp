#include "common/messages/kwemtor_records.h"

#include "platform/base/bounded_bytes.h"

#include <cstring>

namespace {

// The header and the two counts with their indexes, and three bytes the container expects spare.
constexpr size_t kServerListFixedBytes = 27;
constexpr size_t kServerCountsBytes = 8;

// An index of a list of count entries: -1 (none) to count - 1; an empty list selects nothing.
std::optional<int> ListIndex(DWORD field, DWORD count) {
    const int index = static_cast<int>(field);
    if (count == 0)
        return -1;
    if (index < -1 || index >= static_cast<int>(count))
        return std::nullopt;
    return index;
}

constexpr std::string_view kServerNamePrefix = "交易-";
constexpr std::string_view kFirstProxyPrefix = "代理0-";
constexpr std::string_view kSecondProxyPrefix = "代理1-";

// A name into a fixed field: zero-terminated, never ending inside a double-byte character.
void PutNameField(char* field, size_t width, std::string_view name) {
    size_t kept = 0;
    while (kept < name.size()) {
        const size_t step = static_cast<BYTE>(name[kept]) >= 0x81 && kept + 1 < name.size() ? 2 : 1;
        if (kept + step > width - 1)
            break;
        kept += step;
    }
    std::memset(field, 0, width);
    std::memcpy(field, name.data(), kept);
}

std::string_view WithoutPrefix(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : name;
}

} // namespace

std::string KwemtorStoredServerName(const KwemtorServerEntry& entry) {
    return std::string(kServerNamePrefix) + KwemtorFieldText(entry.name, sizeof entry.name);
}

std::string KwemtorStoredProxyName(const KwemtorProxyEntry& entry) {
    return std::string(entry.secondPrefix ? kSecondProxyPrefix : kFirstProxyPrefix) +
           KwemtorFieldText(entry.name, sizeof entry.name);
}

void SetKwemtorServerName(KwemtorServerEntry& entry, std::string_view storedName) {
    PutNameField(entry.name, sizeof entry.name, WithoutPrefix(storedName, kServerNamePrefix));
}

void SetKwemtorProxyName(KwemtorProxyEntry& entry, std::string_view storedName) {
    entry.secondPrefix = storedName.substr(0, kSecondProxyPrefix.size()) == kSecondProxyPrefix ? 1 : 0;
    const std::string_view bare =
        WithoutPrefix(WithoutPrefix(storedName, kSecondProxyPrefix), kFirstProxyPrefix);
    PutNameField(entry.name, sizeof entry.name, bare);
}

std::vector<BYTE> MakeKwemtorTextRecord(DWORD command, DWORD argument, std::string_view text) {
    std::vector<BYTE> bytes(sizeof(KwemtorRecordHeader) + text.size() + 1, 0);
    const KwemtorRecordHeader header{command, argument};
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!text.empty())
        std::memcpy(bytes.data() + sizeof header, text.data(), text.size());
    return bytes;
}

std::vector<BYTE> MakeKwemtorBlockRecord(DWORD command, const void* data, size_t length) {
    std::vector<BYTE> bytes(sizeof(KwemtorRecordHeader) + length, 0);
    const KwemtorRecordHeader header{command, static_cast<DWORD>(length)};
    std::memcpy(bytes.data(), &header, sizeof header);
    if (data && length)
        std::memcpy(bytes.data() + sizeof header, data, length);
    return bytes;
}

std::vector<BYTE> MakeKwemtorServerList(DWORD command, const KwemtorServerList& list) {
    const size_t n = list.servers.size(), m = list.proxies.size();
    const size_t length =
        kServerListFixedBytes + sizeof(KwemtorServerEntry) * n + sizeof(KwemtorProxyEntry) * m;
    std::vector<BYTE> bytes(length, 0);
    WriteField(bytes.data(), 0, command);
    WriteField(bytes.data(), 4, static_cast<DWORD>(length - 1));
    WriteField(bytes.data(), 8, static_cast<DWORD>(n));
    WriteField(bytes.data(), 12, static_cast<DWORD>(list.selectedServer));
    size_t at = 16;
    if (n) {
        std::memcpy(bytes.data() + at, list.servers.data(), sizeof(KwemtorServerEntry) * n);
        at += sizeof(KwemtorServerEntry) * n;
    }
    WriteField(bytes.data(), at, static_cast<DWORD>(m));
    WriteField(bytes.data(), at + 4, static_cast<DWORD>(list.proxyInUse));
    if (m)
        std::memcpy(bytes.data() + at + 8, list.proxies.data(), sizeof(KwemtorProxyEntry) * m);
    return bytes;
}

std::optional<KwemtorServerList> ReadKwemtorServerList(const void* record, size_t length) {
    const auto* bytes = static_cast<const BYTE*>(record);
    const BoundedBytes fields(bytes, length);
    if (!bytes || length < 16 + kServerCountsBytes)
        return std::nullopt;
    KwemtorServerList list;
    const DWORD n = fields.Field<DWORD>(8);
    // Counts are checked against the length before anything past them is read.
    if (n > (length - 16 - kServerCountsBytes) / sizeof(KwemtorServerEntry))
        return std::nullopt;
    const auto selected = ListIndex(fields.Field<DWORD>(12), n);
    if (!selected)
        return std::nullopt;
    list.selectedServer = *selected;
    list.servers.resize(n);
    size_t at = 16;
    if (n)
        std::memcpy(list.servers.data(), bytes + at, sizeof(KwemtorServerEntry) * n);
    at += sizeof(KwemtorServerEntry) * n;
    const DWORD m = fields.Field<DWORD>(at);
    if (m > (length - at - kServerCountsBytes) / sizeof(KwemtorProxyEntry))
        return std::nullopt;
    const auto inUse = ListIndex(fields.Field<DWORD>(at + 4), m);
    if (!inUse)
        return std::nullopt;
    list.proxyInUse = *inUse;
    list.proxies.resize(m);
    if (m)
        std::memcpy(list.proxies.data(), bytes + at + 8, sizeof(KwemtorProxyEntry) * m);
    return list;
}

std::string KwemtorFieldText(const char* field, size_t width) {
    if (!field)
        return {};
    const void* end = std::memchr(field, 0, width);
    return std::string(field, end ? static_cast<const char*>(end) - field : width);
}

std::optional<std::vector<std::string>> ReadKwemtorHoldings(const void* record, size_t length) {
    constexpr size_t kEntryBytes = 8;
    constexpr size_t kCodeOffset = 2;
    const auto* bytes = static_cast<const BYTE*>(record);
    const BoundedBytes fields(bytes, length);
    if (!bytes || length < sizeof(KwemtorRecordHeader))
        return std::nullopt;
    const DWORD count = fields.Field<DWORD>(4);
    if (count > (length - sizeof(KwemtorRecordHeader)) / kEntryBytes)
        return std::nullopt;
    std::vector<std::string> codes;
    codes.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        const auto* entry =
            reinterpret_cast<const char*>(bytes + sizeof(KwemtorRecordHeader) + i * kEntryBytes);
        codes.push_back(KwemtorFieldText(entry + kCodeOffset, kEntryBytes - kCodeOffset));
    }
    return codes;
}

std::optional<KwemtorLogin> ReadKwemtorLogin(const void* record, size_t length) {
    const auto* bytes = static_cast<const BYTE*>(record);
    const BoundedBytes fields(bytes, length);
    if (!bytes || length < sizeof(KwemtorRecordHeader))
        return std::nullopt;
    KwemtorLogin login;
    login.command = fields.Field<DWORD>(0);
    login.argument = fields.Field<DWORD>(4);
    if (length >= sizeof(KwemtorLoginRecord)) {
        KwemtorLoginRecord full;
        std::memcpy(&full, bytes, sizeof full);
        login.text = KwemtorFieldText(full.text, sizeof full.text);
        login.account = KwemtorFieldText(full.account, sizeof full.account);
        login.accountSecond = KwemtorFieldText(full.accountSecond, sizeof full.accountSecond);
    }
    return login;
}

std::optional<std::vector<BYTE>> MakeKwemtorAccountRecords(const void* packet, size_t length) {
    constexpr size_t kBodyLengthOffset = 16;
    constexpr size_t kBodyOffset = 20;
    constexpr DWORD kAccountRecords = 35;
    const auto* bytes = static_cast<const BYTE*>(packet);
    const BoundedBytes fields(bytes, length);
    if (!bytes || length < kBodyOffset)
        return std::nullopt;
    const DWORD bodyLength = fields.Field<DWORD>(kBodyLengthOffset);
    if (bodyLength > length - kBodyOffset)
        return std::nullopt;
    std::vector<BYTE> record = MakeKwemtorBlockRecord(kAccountRecords, bytes + kBodyOffset, bodyLength);
    WriteField(record.data(), 4, static_cast<DWORD>(record.size()));
    return record;
}
