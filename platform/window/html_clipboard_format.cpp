/*
 * Reads two decimal byte offsets from the text of a clipboard block, checks them against its size
 * and copies out the bytes between them.
 */
#include "platform/window/html_clipboard_format.h"

#include <cctype>

namespace platform {
namespace {
// The decimal number after "key:" in the block's header, or npos.
size_t HeaderNumber(std::string_view block, std::string_view key) {
    const size_t at = block.find(key);
    if (at == std::string_view::npos)
        return std::string_view::npos;
    size_t value = 0;
    size_t digits = 0;
    // Stopping after ten digits keeps the value at 9999999999 or less, which fits a 64-bit size_t.
    for (size_t i = at + key.size();
         i < block.size() && std::isdigit(static_cast<unsigned char>(block[i])) && digits < 10; ++i, ++digits)
        value = value * 10 + static_cast<size_t>(block[i] - '0');
    return digits > 0 ? value : std::string_view::npos;
}
} // namespace

std::string HtmlFormatFragment(std::string_view block) {
    const size_t start = HeaderNumber(block, "StartFragment:");
    const size_t end = HeaderNumber(block, "EndFragment:");
    // The end may equal the size: in a 49-byte block, 46 and 49 give the last three bytes.
    if (start == std::string_view::npos || end == std::string_view::npos || start > end || end > block.size())
        return {};
    return std::string(block.substr(start, end - start));
}

} // namespace platform
