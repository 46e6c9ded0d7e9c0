/*
 * Forwards to the platform's GBK and UTF-8 converters under names short enough for assertions.
 */
#include "platform/testing/gbk_text.h"

#include "platform/base/gbk.h"

namespace platform::testing {

std::string Utf8(std::string_view gbk) { return GbkToUtf8(gbk); }
std::string Gbk(std::string_view utf8) { return Utf8ToGbk(utf8); }

} // namespace platform::testing
