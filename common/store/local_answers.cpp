/*
 * Passes a request whose kind is already known to the function that builds its answer, and makes
 * this routing the process's handler. Several kinds share a function, which is given the request
 * but not the kind, so any difference between them has to come from the request bytes. One static
 * object without state serves as the handler.
 */
#include "common/store/local_answers.h"

#include "common/store/chart_answers.h"
#include "common/store/info_answers.h"
#include "common/store/quote_list_answers.h"
#include "platform/base/resting_state.h"

#include <string>

void LocalAnswers::Answer(LocalAnswerKind kind, CUODisk& store, const BYTE* request, int length) {
    switch (kind) {
    case LocalAnswerKind::Bars:
        AnswerBarRequest(store, request, length);
        break;
    case LocalAnswerKind::Trend:
    case LocalAnswerKind::TrendVolume:
    case LocalAnswerKind::TrendWithQuote:
        AnswerTrendRequest(store, request, length);
        break;
    case LocalAnswerKind::Ticks:
    case LocalAnswerKind::HistoryTicks:
    case LocalAnswerKind::TickList:
        AnswerTickRequest(store, request, length);
        break;
    case LocalAnswerKind::FinanceFile:
        AnswerFinanceFileRequest(store, request, length);
        break;
    case LocalAnswerKind::IndexOverview:
        AnswerIndexOverviewRequest(store, request, length);
        break;
    case LocalAnswerKind::QuoteList:
    case LocalAnswerKind::PaneRequest:
        AnswerQuoteListRequest(store, request, length);
        break;
    case LocalAnswerKind::DefaultSettings:
        AnswerSettingsQuoteRequest(store, request, length);
        break;
    case LocalAnswerKind::Ranking:
        AnswerRankingRequest(store, request, length);
        break;
    case LocalAnswerKind::ReportFile:
        AnswerReportFileRequest(store, request, length);
        break;
    case LocalAnswerKind::InfoText:
        AnswerInfoTextRequest(store, request, length);
        break;
    case LocalAnswerKind::OtherMarketFile:
        AnswerOtherMarketRequest(store, request, length);
        break;
    // None ends here, so such a request brings no answer.
    default:
        break;
    }
}

namespace {

// Static lifetime meets the rule that a handler must live while installed, and the address tells
// this handler from others.
LocalAnswers g_storeAnswers;

// The store installs its own answers; a handler of anyone else's (a test's recorder) is theirs to take
// out again.
const platform::RestingState kAnswerHandlerState(
    "local answer handler",
    [] {
        // An empty text stands for no handler or the store's own one.
        LocalAnswerHandler* handler = GetLocalAnswerHandler();
        return handler != nullptr && handler != &g_storeAnswers
                   ? std::string("another handler than the store's")
                   : std::string();
    },
    [] { SetLocalAnswerHandler(nullptr); });

} // namespace

void InstallLocalAnswers() {
    // A handler installed earlier stays, so a test's recorder is kept and repeated calls change
    // nothing.
    if (!GetLocalAnswerHandler())
        SetLocalAnswerHandler(&g_storeAnswers);
}
