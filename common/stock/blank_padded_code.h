#pragma once
// The instrument key of a market word and a typed or listed code text.
#include "common/stock/code_info.h"

#include <string_view>

// The text cut to six characters, a shorter one filled up with blanks, as the code tables key them.
CodeInfo MakeBlankPaddedCode(WORD market, std::string_view code);
