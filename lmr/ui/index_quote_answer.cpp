#include "lmr/ui/index_quote_answer.h"

#include "lmr/ui/status_index_table.h"
#include "lmr/ui/status_tickers.h"
#include "lmr/ui/uo_status_wnd.h"
#include "lmr/ui/view_user_def_index.h"

#include <cstring>

namespace {
// The compact quote as the contract window reads it: words, the latest first, the close fourth.
constexpr int kQuoteWords = sizeof(IndexTickerQuote) / sizeof(LONG);
static_assert(sizeof(IndexTickerQuote) == kQuoteWords * sizeof(LONG));
} // namespace

int TakeIndexQuoteAnswer(const BYTE* answer, int length) {
    if (g_statusWnd == nullptr)
        return 0;
    ForEachIndexQuote(answer, length, [](const CodeInfo& code, const IndexTickerQuote& quote) {
        LONG words[kQuoteWords];
        std::memcpy(words, &quote, sizeof words);
        OnFloatPricePush(code, words);
    });
    return UpdateTickersFromAnswer(answer, length);
}
