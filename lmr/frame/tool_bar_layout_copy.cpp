/*
 * Turns a layout's bytes into letter-pair text and back, handing bytes back only when their count
 * and both option values pass the checks.
 */
#include "lmr/frame/tool_bar_layout_copy.h"

#include <cstring>

#include "common/config/letter_pairs.h"

CString EncodeLayoutCopy(const BYTE* bytes, int count) {
    return EncodeLetterPairs(bytes, count);
}

std::optional<std::vector<BYTE>> DecodeLayoutCopy(LPCSTR text) {
    if (text == nullptr)
        return std::nullopt;
    const int length = static_cast<int>(std::strlen(text));
    // A copy longer than the layout can be is not a copy the bar wrote.
    if (length % 2 != 0 || length > 2 * kLayoutCopyMaxBytes)
        return std::nullopt;
    std::vector<BYTE> bytes(kLayoutCopyMaxBytes + 1, 0);
    const int count = DecodeLetterPairs(text, length, bytes.data(), kLayoutCopyMaxBytes);
    // Text of 32 letters gives 16 bytes, the 8 of the options and two records; 20 letters give 10
    // and are refused. The options alone, with no record, pass.
    if (count != length / 2 || count < static_cast<int>(kLayoutCopyPrefixBytes) ||
        (count - static_cast<int>(kLayoutCopyPrefixBytes)) % kLayoutCopyRecordBytes != 0)
        return std::nullopt;
    DWORD icon = 0, option = 0;
    std::memcpy(&icon, bytes.data(), sizeof icon);
    std::memcpy(&option, bytes.data() + 4, sizeof option);
    if (icon > 1 || option > 2)
        return std::nullopt;
    bytes.resize(static_cast<size_t>(count));
    return bytes;
}
