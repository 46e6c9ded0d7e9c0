#pragma once
// Which local answer a request gets. The handlers that build the answers from local files install
// themselves here; the store only validates, routes and delivers.
#include "platform/base/win_types.h"

#include <cstddef>

class CUODisk;

enum class LocalAnswerKind {
    None,
    Trend,
    Bars,
    IndexOverview,
    QuoteList,
    Ranking,
    ReportFile,
    Ticks,
    InfoText,
    HistoryTicks,
    TickList,
    TrendVolume,
    TrendWithQuote,
    FinanceFile,
    OtherMarketFile,
    // The settings answer of type 0x0A01 and the pane request 0x0E05.
    DefaultSettings,
    PaneRequest,
};

// The answer of a request type: exact types first, then the groups (type & 0x1F00).
LocalAnswerKind LocalAnswerKindOf(WORD type);

class LocalAnswerHandler {
public:
    virtual ~LocalAnswerHandler() = default;
    // Builds the answer of a validated request of length bytes and sends it through the store;
    // sends nothing when it cannot answer.
    virtual void Answer(LocalAnswerKind kind, CUODisk& store, const BYTE* request, int length) = 0;
};

// Installs the handler (null removes it); the caller keeps it alive while installed.
void SetLocalAnswerHandler(LocalAnswerHandler* handler);
LocalAnswerHandler* GetLocalAnswerHandler();
