/*
 * Checks a past day's answer against the day on the trend pane, then builds the quote and a
 * stand-alone trade record from it.
 */
#include "lmr/chart/tables/past_day_answer.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/trend_pane_link.h"

#include <cstring>

std::optional<PastDayRecords> ReadPastDayRecords(const AnswerView& received, CUOView* view,
                                                 size_t quoteSize) {
    // Read first because it lies furthest in: an answer under 140 bytes is refused before anything
    // is stored.
    const std::optional<DWORD> minute = received.Read<DWORD>(136);
    if (!minute)
        return std::nullopt;
    CUOView* main = view != nullptr ? view->GetMainView() : nullptr;
    if (auto* trend = dynamic_cast<TrendPaneLink*>(main != nullptr ? main->GetMainPane() : nullptr)) {
        const DWORD shown = trend->GetShownDate();
        if (shown != 0 && shown != received.Read<DWORD>(16))
            return std::nullopt;
    }
    // The trade record holds the minute in a word.
    if (*minute >= 0x10000)
        return std::nullopt;
    PastDayRecords records{received.Part(24, quoteSize), {}};
    std::memcpy(records.trade.data(), &*minute, sizeof(WORD));
    // Shared state, written only after the checks above, so a refused answer leaves the previous
    // reference price standing.
    historyReferencePrice = received.Read<LONG>(20).value_or(0);
    return records;
}
