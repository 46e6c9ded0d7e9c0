#include "common/config/quote_option_word.h"

#include "platform/base/resting_state.h"

#include <string>

WORD& QuoteOptionWord() {
    static WORD word = 0;
    return word;
}

namespace {

const platform::RestingState kQuoteOptionWordState(
    "quote option word",
    [] { return QuoteOptionWord() != 0 ? std::string("a login answer's flags kept") : std::string(); },
    [] { QuoteOptionWord() = 0; });

} // namespace
