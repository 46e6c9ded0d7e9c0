#include "lmr/info/web/page_reply_entries.h"

#include "platform/base/bounded_bytes.h"

#include <cstring>
#include <string>

namespace {
constexpr size_t kCountOffset = 16;
constexpr size_t kFirstEntryOffset = 20;
constexpr size_t kNameWidth = 260;
constexpr size_t kLengthOffset = 260;
constexpr size_t kDataOffset = 264;
constexpr size_t kEntryStep = 265;
constexpr WORD kKindMask = 0x0F;
} // namespace

std::optional<PageReplyFiles> ReadPageReplyFiles(const BYTE* packet, size_t length) {
    const BoundedBytes bytes(packet, length);
    if (packet == nullptr || length < kFirstEntryOffset)
        return std::nullopt;
    const auto count = static_cast<LONG>(bytes.Field<DWORD>(kCountOffset));
    if (count < 0)
        return std::nullopt;
    PageReplyFiles files;
    files.kind = bytes.Field<WORD>(0) & kKindMask;
    size_t at = kFirstEntryOffset;
    for (LONG i = 0; i < count && bytes.Holds(at, kDataOffset); ++i) {
        const auto dataLength = static_cast<LONG>(bytes.Field<DWORD>(at + kLengthOffset));
        if (dataLength < 0 || !bytes.Holds(at + kDataOffset, static_cast<size_t>(dataLength)))
            break;
        const char* name = reinterpret_cast<const char*>(packet + at);
        files.entries.push_back({CString(std::string(name, strnlen(name, kNameWidth)).c_str()),
                                 packet + at + kDataOffset, static_cast<size_t>(dataLength)});
        at += kEntryStep + static_cast<size_t>(dataLength);
    }
    return files;
}
