#pragma once
// The charset an HTML page names for itself in its head ("charset=gbk" in a meta element), read
// from the first bytes of the page as a browser does before it knows how to decode the rest.
#include <string>
#include <string_view>

namespace platform {

// How far into a page its charset is looked for.
constexpr size_t kPageCharsetScan = 1024;

// The charset's name, lower case ("gbk", "utf-8"), from the first `charset=` that carries a name,
// quoted or not, whole within the first kPageCharsetScan bytes; empty when there is none.
std::string PageCharset(std::string_view page);

} // namespace platform
