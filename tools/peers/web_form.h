#pragma once
// The small web chores the peers share: request targets split into path and query, forms and
// queries decoded into named values, the MD5 digests the services sign with, and the services' time.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace peers {

// "%XX" escapes and "+" (a blank) decoded; a "%" without two hexadecimal digits stays as it is.
std::string UrlDecode(std::string_view text);
// "a=1&b=x+y" → {a: "1", b: "x y"}; the first of two equal names wins, a name without "=" gets "".
std::map<std::string, std::string> ParseForm(std::string_view text);
// The path of a request target (before "?") and its query (after it, empty without one).
std::string TargetPath(std::string_view target);
std::string TargetQuery(std::string_view target);
// A value of a parsed form, "" when absent.
std::string FormValue(const std::map<std::string, std::string>& form, const std::string& name);
// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// A time as the operator's services write it: "YYYY-MM-DD HH:MM:SS" in the markets' zone (UTC+8,
// without daylight saving).
std::string MarketsTimeText(int64_t secondsSince1970);
// The current time of the layer's clock (which a test's fake clock replaces), in seconds and in
// milliseconds since 1970.
int64_t NowSeconds();
int64_t NowMillis();

} // namespace peers
