// Reads arbitrary bytes as the address a page navigates to, as the HTML views do before every
// navigation: the ampersand pieces, the query-key heads and tails, the hex-letter tokens and the
// request records they make, and the address as the log shows it. The records keep their sizes and
// nothing reads past the text.
#include "lmr/info/web/key_value_list.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/page_commands.h"
#include "lmr/info/web/page_requests.h"
#include "lmr/info/web/page_trust.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    const char* text = address.c_str();
    const std::vector<std::string> pieces = SplitCommandPieces(address);
    if (pieces.empty())
        std::abort();
    if (pieces.size() > 1)
        ParseBrowserCommandUrl(pieces[1].c_str());
    NormalizeCommandArgument(address, true);
    IsPageCommandAddress(text);
    AddressForLog(text);
    ExtractQueryHead(text);
    ExtractCommandTail(text, "", "?");
    const CString express = ExtractCommandTail(text, "ZovExpressCommand", "-");
    const KeyValueList list(static_cast<LPCSTR>(express), '&');
    const std::vector<BYTE> request = BuildExpressCommandRequest(static_cast<LPCSTR>(express));
    if (!request.empty() && (list.Count() > kMostExpressTokens ||
                             request.size() != kExpressHeadSize + kExpressEntrySize * (list.Count() + 1)))
        std::abort();
    const std::vector<BYTE> user = BuildAddUserRequest(address);
    if (!address.empty() && user.size() != kAddUserRequestSize)
        std::abort();
    DecodeCommandToken("ZovExpressCommand", text);
    return 0;
}
