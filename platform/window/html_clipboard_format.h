#pragma once
// The "HTML Format" clipboard block: a header of byte offsets ("StartFragment:00000111" ...) before
// the HTML. What the display's other programs read as text/html is the fragment it marks.
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kHtmlClipboardFormatName[] = "HTML Format";

// The bytes from StartFragment to EndFragment; empty when the header lacks them or they point
// outside the block.
std::string HtmlFormatFragment(std::string_view block);

} // namespace platform
