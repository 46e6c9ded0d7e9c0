#pragma once
// The day marks of a K-line pane's bars. A marked bar's link field holds the token of its mark's
// chain (the process-wide token table), so that the figures' markers and tips reach the mark's
// ex-rights record through it; a mark's chain and token live until the list is cleared.
#include "common/stock/bar_records.h"
#include "common/stock/finance_records.h"
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/kline/news_event_marks.h"

#include <deque>
#include <vector>

class InfoIndexSub;

// An information item as its list gives it: the date it belongs to, the day's group of an
// information index list (the records the pop-up opens; none for news events), and the news events
// of the bar (theme, title, id and time of each) that the bar's tip and pop-up show.
struct InfoMineItem {
    DWORD date = 0;
    const InfoIndexSub* entry = nullptr;
    std::vector<NewsEventEntry> events;
};

struct StockDayMarkPtr {
    StockDayMarkPtr();
    StockDayMarkPtr(const StockDayMarkPtr&) = delete;
    StockDayMarkPtr& operator=(const StockDayMarkPtr&) = delete;

    // The chain the bar names: node 0 holds the bar's news events, node 2 the ex-rights record.
    BarInfoNode nodes[4];
    InfoMineItem infoMine;
    BOOL hasInfoMine = FALSE;
    // The news events of infoMine as the bar's markers and tip read them.
    BarNewsList news;
    ChuQuanData exRights{};
    DWORD signalTime = 0;
};

class KLineDayMarks {
public:
    KLineDayMarks() = default;
    KLineDayMarks(const KLineDayMarks&) = delete;
    KLineDayMarks& operator=(const KLineDayMarks&) = delete;
    ~KLineDayMarks() { Clear(); }

    // Forgets every mark and its token.
    void Clear();
    // The bar's mark, made and named in the bar's link field when the bar has none.
    StockDayMarkPtr& MarkOf(StockDay& bar);
    // The mark a link token names; null for a token of no mark of this list.
    const StockDayMarkPtr* Find(DWORD token) const;
    size_t GetCount() const { return m_marks.size(); }

private:
    // A deque keeps the marks where they are while it grows: the chains point into them.
    std::deque<StockDayMarkPtr> m_marks;
    std::vector<DWORD> m_tokens;
};
