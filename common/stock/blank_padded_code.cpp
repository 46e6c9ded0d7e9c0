#include "common/stock/blank_padded_code.h"

#include <algorithm>
#include <cstring>

CodeInfo MakeBlankPaddedCode(WORD market, std::string_view code) {
    CodeInfo info{};
    info.market = market;
    std::memset(info.code, ' ', sizeof(info.code));
    std::memcpy(info.code, code.data(), std::min(code.size(), sizeof(info.code)));
    return info;
}
