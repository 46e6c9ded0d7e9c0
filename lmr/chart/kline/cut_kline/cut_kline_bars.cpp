// The K-line pane's bars between an answer and the figures: merging received bars into a holder,
// preparing them for the pane's period, marking the days that carry an event, and the quote path that
// moves the newest bar or opens the next one.
#include "lmr/chart/drawing/figures/kline_market_classes.h"
#include "lmr/chart/drawing/figures/kline_time_keys.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/server_clock.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/bar_time_text.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_reader.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_manager_base.h"
#include "common/store/ex_rights_adjust.h"
#include "common/store/finance_tables.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <ctime>
#include <vector>

// Shared by all panes because it is static: a toggle in one of them is seen by the next
// ScrollToNewest call of every other.
int CCutTechAnalysis::s_bJumpToNewest = 0;

namespace {

// The settings file may turn the switch on for the run; a test leaves it off.
const platform::RestingState kJumpToNewestState(
    "K-line jump to the newest bar",
    [] { return CCutTechAnalysis::IsJumpToNewest() ? std::string("on") : std::string(); },
    [] { CCutTechAnalysis::SetJumpToNewest(0); });

} // namespace

namespace {

// Bits of a bar's markWord, set in BuildDayMarks. kAnyMark goes in beside each specific bit, so
// one test tells whether a bar carries a mark at all.
constexpr DWORD kInfoMineMark = 0x1;
constexpr DWORD kAnyMark = 0x2000;
constexpr DWORD kSignalMark = 0x4000;
// The node of a day mark's chain that holds the ex-rights record.
constexpr int kExRightsNode = 2;
// Quotes of this market group in the last minutes before its open are the previous session's.
constexpr WORD kPreOpenQuietGroup = 0x5190;
constexpr time_t kPreOpenQuietSeconds = 600;

// Days after this one may be listed to be merged with the next trading day.
constexpr DWORD kFirstMergedDay = 20170101;

// Sorted by key; incomplete bars and keys not above the one kept before them are dropped. A day of
// mergeDates (not the last bar) takes in the bar after it, whose key it then carries.
std::vector<StockDay> SortedDistinctBars(const StockDay* bars, int n,
                                         const CStringArray* mergeDates = nullptr) {
    // Works on a copy, so the caller's array keeps its order and values.
    std::vector<StockDay> sorted(bars, bars + n);
    // The stable sort keeps bars of equal key in the order received, so of duplicates the first
    // complete one is kept and the later ones fail the key test below.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StockDay& a, const StockDay& b) { return a.date < b.date; });
    std::vector<StockDay> kept;
    kept.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        StockDay bar = sorted[i];
        if (IsBarIncomplete(bar) || (!kept.empty() && bar.date <= kept.back().date))
            continue;
        // The folded bar keeps its own open and takes the next bar's key. With 20180102 listed and
        // 20180103 after it, one bar keyed 20180103 is kept; the next turn then drops the original
        // 20180103, because its key is no longer above the last kept one. That drop is what stops
        // the day from counting twice.
        if (mergeDates != nullptr && i + 1 < sorted.size() && bar.date > kFirstMergedDay &&
            CCutTechAnalysis::IsDateListed(bar.date, *mergeDates)) {
            const StockDay& next = sorted[i + 1];
            bar.date = next.date;
            bar.close = next.close;
            bar.high = std::max(bar.high, next.high);
            bar.low = std::min(bar.low, next.low);
            bar.volume += next.volume;
        }
        kept.push_back(bar);
    }
    return kept;
}

// Compares a close with the close before it: 1 up, -1 down. The first bar, a zero close and an
// unchanged close give 0, which MergeSameDirectionBars takes as "belongs to the current run".
int Direction(const StockDay* bars, int i) {
    if (i == 0 || bars[i].close == 0 || bars[i].close == bars[i - 1].close)
        return 0;
    return bars[i].close > bars[i - 1].close ? 1 : -1;
}

// Returns a copy, so the holder can be given new raw bars while the old ones are still being
// compared or extended. A holder without bars gives an empty vector, never a null.
std::vector<StockDay> RawBarsOf(const OverlayStockData* holder) {
    const StockDay* raw = holder->GetSourceBars();
    return raw != nullptr ? std::vector<StockDay>(raw, raw + holder->GetRawCount()) : std::vector<StockDay>();
}

// tm_mon counts from 0, so January to March give 0 and October to December give 3. The year has to
// be compared separately.
int Quarter(const std::tm& t) {
    return t.tm_mon / 3;
}

std::tm LocalOf(time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

} // namespace

// Cleans the received bars, joins them with the held raw ones, stores the result as the holder's
// raw bars and has the figures rebuilt from it. Raw bars are the unadjusted base that PrepareBars
// starts from each time, so nothing adjusted or converted may be stored here.
void CCutTechAnalysis::MergeBars(OverlayStockData* holder, StockDay* bars, int n, CUOView* view, int prepend,
                                 int full) {
    if (holder == nullptr || bars == nullptr || n <= 0)
        return;
    // Markets that list merged days fold them into the next day's bar.
    CStringArray mergeDates;
    // ReadMergeDates is reached only for period 6 with m_bBlockHistory set. When any part fails, a
    // null list is passed on and no bar is folded.
    const bool merging = m_bBlockHistory && m_nPeriod == 6 && ReadMergeDates(&mergeDates);
    std::vector<StockDay> kept = SortedDistinctBars(bars, n, merging ? &mergeDates : nullptr);
    const std::vector<StockDay> raw = RawBarsOf(holder);
    if (prepend && !raw.empty()) {
        // A page asked past the held bars holds only older ones: they go in front.
        const DWORD first = raw.front().date;
        // Dropping everything from the first held key on keeps the joined series ascending and
        // free of duplicates. With held bars from 20200106, a page of 20200102 to 20200107 gives
        // only the bars before 20200106.
        kept.erase(
            std::remove_if(kept.begin(), kept.end(), [first](const StockDay& b) { return b.date >= first; }),
            kept.end());
        kept.insert(kept.end(), raw.begin(), raw.end());
    } else if (n < static_cast<int>(raw.size())) {
        // An answer never shrinks a holder.
        return;
    }
    // The test above counts the bars as received; this one counts what was left after incomplete
    // and duplicate bars went. An answer of 300 bars with 10 dropped does not replace 295 held
    // ones.
    if (static_cast<int>(kept.size()) < static_cast<int>(raw.size()))
        return;
    if (m_bSecondAnswer && !raw.empty())
        m_nSecondJump = static_cast<int>(kept.size() - raw.size());
    if (view == nullptr)
        view = m_view;
    const StockUserInfo* stock = GetStock();
    // The quote path leaves forex volume alone as well: OpenBarOn sets it to 0 and GrowBarBy
    // returns before touching it. The empty check matters because an answer may have had all its
    // bars dropped.
    if (stock != nullptr && kline_markets::MarketClass(stock->code.market) == kline_markets::kForexClass &&
        !kept.empty())
        kept.back().volume = 0;
    holder->SetRawBars(kept.data(), static_cast<int>(kept.size()));
    // PrepareBars reads this flag to move the cursor by the number of bars gained, so it must be
    // set before the rebuild below.
    m_bCursorShift = prepend;
    // Bars for comparison are prepared only; no figure is given them here, and m_bFullRecalc keeps
    // its value.
    if (m_bCompareAnswer && m_pCompareData != nullptr) {
        PrepareBars(holder, view, 1, 0);
        return;
    }
    // With a second instrument the rebuild starts at the main holder whichever of the two was
    // answered, since RebuildFigures goes on from there to the second one and aligns it by the
    // main's dates.
    OverlayStockData* rebuilt = holder;
    if (m_pSecondData != nullptr) {
        // The two instruments' figures wait for both, and the second's follow the main's days.
        if (!m_pSecondData->HasRawBars() || !m_pMainData->HasRawBars())
            return;
        rebuilt = m_pMainData;
    }
    m_bFullRecalc = full;
    RebuildFigures(rebuilt, view, 1, prepend, nullptr);
    // The window was laid out before any bar was there: the first bars of the main instrument place
    // it as a layout does, so that a zoom narrower than the series shows its newest bars and every
    // figure takes its value range over them.
    if (rebuilt == m_pMainData && (raw.empty() || rebuilt != holder))
        SyncFirstVisible();
    // The bars put in front move the shown ones along: the figures keep showing the same bars, and
    // their titles the values of the same bar.
    const int added = prepend && !raw.empty() ? static_cast<int>(kept.size() - raw.size()) : 0;
    // Indexes count from the oldest bar, so 200 bars put in front of 300 turn a first visible
    // index of 250 into 450, which is the same bar. A negative cursorIndex means no cursor and is
    // left as it is.
    if (added > 0)
        for (CDrawTechKLine* figure : KLineFigures())
            if (figure->stockData == holder) {
                if (figure->cursorIndex >= 0)
                    figure->cursorIndex += added;
                figure->SetFirstVisible(view, figure->GetFirstVisible() + added, TRUE);
            }
}

// Cleans the bars and loads them into the reference source attached to the pane's data source,
// then rebuilds the main figures so that they are calculated against the new reference. Without a
// view the bars are loaded and nothing is rebuilt.
void CCutTechAnalysis::SetReferenceBars(StockDay* bars, int n) {
    if (bars == nullptr || n <= 0)
        return;
    std::vector<StockDay> kept = SortedDistinctBars(bars, n);
    LoadBarSource(ReferenceSourceOf(m_dataSource.get()), kept.data(), static_cast<int>(kept.size()),
                  m_nVolumeUnit, m_nPriceUnit, m_nPriceDecimals);
    if (m_view != nullptr)
        RebuildFigures(m_pMainData, m_view, 1, 0, nullptr);
}

// Turns a holder's raw bars into the ones shown and loads them into the pane's data source. The
// full path always starts again from the raw bars, so adjustment and conversion are never applied
// on top of an earlier result. The order is fixed: marks, ex-rights adjustment, period conversion,
// merging of runs. Without full, only the loading at the end runs.
void CCutTechAnalysis::PrepareBars(OverlayStockData* holder, CUOView*, int full, int keepMarks) {
    if (holder == nullptr)
        return;
    if (full) {
        // The count of prepared bars, not of raw ones: the cursor shift below needs the growth in
        // bars as shown.
        const int before = holder->GetCount();
        holder->RestoreRaw();
        if (!keepMarks) {
            // The events have to be loaded before the marks are built, as BuildDayMarks reads them
            // from m_arExRights.
            LoadExRights(holder->GetCode());
            BuildDayMarks(nullptr, const_cast<StockDay*>(holder->GetBars()), holder->GetCount());
        }
        // The received bars are adjusted as days, before they make up longer periods.
        const DWORD adjust = ExRightsMode();
        holder->SetExRightsFlags(adjust);
        if (adjust != 0 && holder->GetCount() > 0)
            AdjustBarsForExRights(const_cast<StockDay*>(holder->GetBars()), holder->GetCount(),
                                  &holder->GetCode(), static_cast<int>(adjust));
        CDataManagerBase* store = GetLocalDataManager();
        if (m_nPeriod != 6 && store != nullptr && holder->GetCount() > 0) {
            // The conversion reads from a copy, so the holder's bars stay as they were if it
            // returns nothing; the holder then goes on with the unconverted bars.
            std::vector<StockDay> source(holder->GetBars(), holder->GetBars() + holder->GetCount());
            const CDataExtraction::BarList* converted =
                store->ReadDataByThread(source.data(), static_cast<int>(source.size()),
                                        reinterpret_cast<const BarRequestBody*>(&m_askBody), 0, 0, 0);
            if (converted != nullptr && converted->count > 0)
                holder->SetBars(converted->bars.data(), converted->count);
        }
        // Runs after the conversion, so the runs are made of bars of the pane's period.
        if (m_nBarMergeMode == kMergeBarsCommand)
            MergeSameDirectionBars(holder);
        // Keeps the cursor on the same bar when older ones came in front: 300 bars growing to 500
        // move a cursor at 250 to 450. ApplyQuote clears the flag first, because its new bar comes
        // at the end and shifts no index.
        if (m_bCursorShift && m_nCursorIndex >= 0) {
            m_nCursorIndex += holder->GetCount() - before;
            if (holder->GetCount() < m_nCursorIndex)
                m_nCursorIndex = holder->GetCount() - 1;
        }
    }
    if (full)
        if (const StockUserInfo* stock = GetStock())
            AimBarSource(m_dataSource.get(), stock->code, m_nPeriod);
    // All holders load into this one source, so it holds the bars of whichever was prepared last.
    // A holder's figures therefore need their data set right after its own preparation, as
    // RebuildFigures does.
    LoadBarSource(m_dataSource.get(), const_cast<StockDay*>(holder->GetBars()), holder->GetCount(),
                  m_nVolumeUnit, m_nPriceUnit, m_nPriceDecimals);
}

// Joins neighbouring bars whose closes move the same way into one bar. Closes of 10, 11, 12, 12,
// 11 become three bars closing at 10, 12 and 11: the first bar stands alone, the rise takes in the
// flat bar, and the fall starts a new run.
void CCutTechAnalysis::MergeSameDirectionBars(OverlayStockData* holder) {
    const int count = holder != nullptr ? holder->GetCount() : 0;
    if (count <= 1)
        return;
    auto* bars = const_cast<StockDay*>(holder->GetBars());
    int out = 0;
    StockDay run = bars[0];
    int runDirection = 0;
    for (int i = 1; i < count; ++i) {
        // Direction looks at the input bar just before i. That bar is still unchanged, because the
        // steps before this one have written at most i - 1 runs, the last of them at index i - 2.
        const int d = Direction(bars, i);
        if (d == 0 || d == runDirection) {
            run.high = std::max(run.high, bars[i].high);
            run.low = std::min(run.low, bars[i].low);
            run.amount += bars[i].amount;
            run.volume += bars[i].volume;
            // A run ends up with the open of its first bar and the key and close of its last.
            run.date = bars[i].date;
            run.close = bars[i].close;
            continue;
        }
        // The output never overtakes the input, so runs are written in place.
        bars[out++] = run;
        run = bars[i];
        runDirection = d;
    }
    // The loop writes a run only when the next one starts, so the last run is still to be written
    // here.
    bars[out++] = run;
    holder->SetBars(bars, out);
}

// With mines given, takes over the new items and marks the bars; with null, marks them again from
// the items already held, which PrepareBars needs after restoring the raw bars. Both ways the old
// marks are cleared first.
int CCutTechAnalysis::BuildDayMarks(std::vector<InfoMineItem>* mines, StockDay* bars, int count,
                                    std::unique_ptr<InfoMineList> source) {
    if (mines != nullptr) {
        // The marks hold copies of the items, and the items point into their source.
        m_arDayMarks.Clear();
        // The items are replaced before their source: assigning m_pInfoIndexList frees the old
        // list, and no held item may still point into it then.
        m_arInfoMines = std::move(*mines);
        m_pInfoIndexList = std::move(source);
        m_bHasInfoMines = TRUE;
    }
    // Until items have been delivered once, even as an empty list, ex-rights days and signals are
    // not marked either.
    if (!m_bHasInfoMines)
        return 0;
    m_arDayMarks.Clear();
    for (int i = 0; i < count; ++i) {
        // Both fields are reset first, so a bar whose event is gone does not keep its old mark.
        StockDay& bar = bars[i];
        bar.markWord = 0;
        bar.markValue = 0;
        for (const InfoMineItem& mine : m_arInfoMines) {
            if (mine.date == bar.date) {
                bar.markWord |= kInfoMineMark | kAnyMark;
                StockDayMarkPtr& mark = m_arDayMarks.MarkOf(bar);
                mark.infoMine = mine;
                mark.hasInfoMine = TRUE;
                // The news list is filled from the events, and node 0 points to the list inside
                // the same mark. An item without events marks the day but leaves that node as it
                // was.
                if (!mine.events.empty()) {
                    mark.news.items.clear();
                    for (const NewsEventEntry& event : mine.events)
                        mark.news.items.push_back(
                            BarNewsItem{event.theme, event.title, event.newsId, event.time});
                    mark.nodes[0].data = &mark.news;
                }
                break;
            }
        }
        // Ex-rights days are days: only day bars carry them.
        for (const ChuQuanData& event : m_arExRights) {
            if (m_nPeriod == 6 && static_cast<DWORD>(event.date) == bar.date) {
                bar.markWord |= bar_marks::kExRights | kAnyMark;
                StockDayMarkPtr& mark = m_arDayMarks.MarkOf(bar);
                mark.exRights = event;
                mark.nodes[kExRightsNode].data = &mark.exRights;
                break;
            }
        }
        // A signal that falls between two bars belongs to the later one: with bars 20200103 and
        // 20200106, a signal of 20200104 marks 20200106. For the first bar the lower bound is 0,
        // so it takes any earlier signal. A signal after the last bar marks nothing, and a bar
        // records only the first match in list order.
        const DWORD previous = i > 0 ? bars[i - 1].date : 0;
        for (DWORD t : m_arSignals) {
            if (t != 0 && (t == bar.date || (t > previous && t <= bar.date))) {
                bar.markWord |= kSignalMark | kAnyMark;
                m_arDayMarks.MarkOf(bar).signalTime = t;
                break;
            }
        }
    }
    return 0;
}

// Replaces the pane's ex-rights events with those of the code. The records are copied by value, so
// they do not depend on the local list that delivers them. A code without events leaves the array
// empty, not filled with those of the code before.
void CCutTechAnalysis::LoadExRights(const CodeInfo& code) {
    m_arExRights.clear();
    ExRightsList events;
    CopyExRightsData(&code, &events);
    for (INT_PTR i = 0; i < events.GetSize(); ++i) {
        if (events[i] != nullptr)
            m_arExRights.push_back(*events[i]);
    }
}

// Gives a holder's bars to each figure drawn from it, after preparing them if asked. For the main
// holder it then calls itself for the overlays and the second instrument, which are aligned by the
// main's dates; so the main's bars must be ready first.
int CCutTechAnalysis::RebuildFigures(OverlayStockData* holder, CUOView* view, int prepare, int, StockDay*) {
    if (view == nullptr)
        view = m_view;
    if (holder == nullptr)
        return 0;
    if (prepare)
        PrepareBars(holder, view, 1, 0);
    // An overlay and a second instrument show one bar per bar of the pane's own instrument.
    if (IsOverlayHolder(holder) || (holder == m_pSecondData && holder != nullptr))
        holder->AlignByDate(*m_pMainData);
    SeriesUpdate update;
    update.kind = SeriesUpdate::kKLineAnswer;
    update.count = holder->GetCount();
    update.bars = const_cast<StockDay*>(holder->GetBars());
    update.source = m_dataSource.get();
    const bool second = holder == m_pSecondData;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (figure->stockData != holder)
            continue;
        // The second instrument's prices are in its own unit.
        if (second && figure->GetFigureName().Find("VOL") < 0)
            figure->SetValueLimits(GetCodePriceUnit(&holder->GetCode()), GetCodeDecimals(&holder->GetCode()),
                                   0);
        figure->SetData(update, view, FALSE, -1);
        // With m_bNoQuoteUpdate set, only the first figure of this holder is given the data.
        if (m_bNoQuoteUpdate)
            break;
    }
    // Puts the cursor on the newest bar; a holder without bars gives -1, which means no cursor.
    if (HasFloatingBox() && m_nCursorMode == 0)
        m_nCursorIndex = update.count - 1;
    // New bars of the pane's own instrument give the overlays new dates to follow.
    if (holder == m_pMainData && prepare) {
        // Index 0 is passed over. The nested calls end one level down, since this block runs only
        // for the main holder; a main holder listed at a later index would make the recursion
        // endless.
        for (size_t i = 1; i < m_arData.size(); ++i)
            if (m_arData[i]->HasRawBars())
                RebuildFigures(m_arData[i], view, 1, 0, nullptr);
        if (m_pSecondData != nullptr && m_bSecondShown && m_pSecondData->HasRawBars())
            RebuildFigures(m_pSecondData, view, 1, 0, nullptr);
    }
    return 0;
}

// The switch is flipped before it is saved, and the scroll comes last: it does nothing when the
// switch has just gone off, so the view then stays where it is.
void CCutTechAnalysis::ToggleNewKLine() {
    s_bJumpToNewest = s_bJumpToNewest ? 0 : 1;
    WriteNewKLineSetting();
    ScrollToNewest();
}

void CCutTechAnalysis::ScrollToNewest() {
    if (!s_bJumpToNewest || m_arGroups.empty() || m_pMainData == nullptr)
        return;
    // The first figure of the first group tells how many bars fit, and all figures get the same
    // start, which keeps the groups lined up. The cast gives null when that object is not a K-line
    // figure.
    auto* first = dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetFirstObject());
    if (first == nullptr)
        return;
    // With 500 bars and room for 120 the first shown is 380; with fewer bars than room the result
    // would be negative, so it is held at 0.
    const int start = std::max(m_pMainData->GetCount() - first->GetVisibleCount(), 0);
    for (CDrawTechKLine* figure : KLineFigures())
        figure->SetFirstVisible(m_view, start, TRUE);
}

// True from just under ten minutes before the open up to the open itself, for the one market
// group; ApplyQuote drops quotes while it holds. Missing market data gives false, so quotes then
// go through.
bool CCutTechAnalysis::IsBeforeOpen(WORD market) const {
    if ((market & 0xFFF0) != kPreOpenQuietGroup)
        return false;
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (bourse == nullptr || entry == nullptr)
        return false;
    const int date = static_cast<int>(bourse->tradeDate);
    // The date is a decimal year, month and day: 20200106 splits into 2020, 1 and 6. The open is
    // passed as hour 0 and a minute of the day, so 570 has to be carried over into 9:30.
    const CTime open(date / 10000, date / 100 % 100, date % 100, 0, TradingMinuteAt(1, 0, entry), 0);
    const time_t before = open.GetTime() - GetServerClock();
    // After the open the difference is negative, which ends the quiet time; the lower bound is
    // needed for that.
    return before >= 0 && before < kPreOpenQuietSeconds;
}

// Moves the newest bar by one quote or opens the next, stores the raw bars and rebuilds the
// figures when something to be drawn has changed. AdvanceBar decides about the bar; this method
// handles the window and the cursor around it.
void CCutTechAnalysis::ApplyQuote(OverlayStockData* holder, const QuoteEntry& quote, CUOView* view) {
    if (holder == nullptr || quote.latest == 0)
        return;
    if (IsBeforeOpen(holder->GetCode().market))
        return;
    ScrollToNewest();
    HolderQuoteState& state = QuoteStateOf(holder);
    const WORD marketClass = kline_markets::MarketClass(holder->GetCode().market);
    // A stored total of 0 stands for "no quote yet". If the first quote itself has a total volume
    // of 0, the next one is taken as the first again.
    if (marketClass != kline_markets::kForexClass && marketClass != kline_markets::kOuterClass &&
        state.lastVolume == 0) {
        // The first quote only tells the totals the next ones are measured from.
        state.lastVolume = quote.totalVolume;
        state.lastAmount = marketClass == kline_markets::kFuturesClass
                               ? static_cast<float>(quote.FifthAsInt())
                               : quote.FifthAsFloat();
        return;
    }
    std::vector<StockDay> raw = RawBarsOf(holder);
    // An empty holder starts from a zeroed bar, whose key of 0 makes StepOfBar open a new one.
    StockDay bar = raw.empty() ? StockDay{} : raw.back();
    bar.markWord = 0;
    bar.markValue = 0;
    const StockDay before = bar;
    const bool isMain = holder == m_pMainData;
    // Has to be asked before the new bar is stored and the figures rebuilt, since afterwards the
    // old window no longer reaches the end.
    const bool showedEnd = m_pMainFigure != nullptr && m_pMainFigure->ShowsEnd();
    const int opened = AdvanceBar(&bar, quote, holder);
    if (opened) {
        raw.push_back(bar);
        if (isMain && showedEnd) {
            for (CDrawTechKLine* figure : KLineFigures())
                figure->SetFirstVisible(view, figure->GetFirstVisible() + 1, TRUE);
        }
    } else {
        // AdvanceBar also returns 0 when it lacks market data, and with no held bar there is then
        // nothing to replace.
        if (raw.empty())
            return;
        const bool samePrices = bar.open == before.open && bar.high == before.high && bar.low == before.low &&
                                bar.close == before.close;
        const bool sameTotals = bar.amount == before.amount && bar.volume == before.volume;
        raw.back() = bar;
        // With unchanged prices the bar is stored but the figures are not rebuilt. For futures,
        // outer and forex markets this holds even when the totals moved, so their new volume is
        // drawn with the next price change or new bar; other markets must have equal totals too.
        if (samePrices &&
            (marketClass == kline_markets::kFuturesClass || marketClass == kline_markets::kOuterClass ||
             marketClass == kline_markets::kForexClass || sameTotals)) {
            holder->SetRawBars(raw.data(), static_cast<int>(raw.size()));
            return;
        }
    }
    holder->SetRawBars(raw.data(), static_cast<int>(raw.size()));
    // The raw bar is kept for these holders, but their figures are not rebuilt by a quote.
    if (m_bCompareAnswer || (m_bSecondShown && holder == m_pSecondData))
        return;
    const int oldCursor = m_nCursorIndex;
    const int oldCount = holder->GetCount();
    // Both flags are lowered for this one rebuild and raised again after it. With m_bCursorShift
    // left on, PrepareBars would move the cursor as if the new bar had come in front.
    m_bFullRecalc = 0;
    m_bCursorShift = 0;
    RebuildFigures(holder, view, 1, 0, &bar);
    m_bCursorShift = 1;
    m_bFullRecalc = 1;
    // The cursor goes to the new bar only if the pane showed the end or the cursor was on the last
    // bar; a cursor on an older bar stays there, and -1 means there is none.
    if (opened && isMain && oldCursor != -1 && (showedEnd || oldCursor == oldCount - 1)) {
        m_nCursorIndex = holder->GetCount() - 1;
        for (CDrawTechKLine* figure : KLineFigures())
            figure->MoveCursorTo(m_nCursorIndex, view, nullptr);
    }
}

// A bar of as many seconds as the request's multiplier: a quote opens the next one once its session
// has begun and its bar ends later than the bar of the quote before; the new bar is stamped with its
// end. Every quote is remembered, so the next one is measured against it.
int CCutTechAnalysis::AdvanceSecondBar(const MarketKindEntry* entry, HolderQuoteState* state,
                                       time_t* quoteTime) const {
    // Read before it is overwritten in the next line, as the comparison below needs the time of
    // the quote before.
    const time_t previous = state->lastQuoteTime;
    state->lastQuoteTime = *quoteTime;
    long elapsed = 0;
    time_t start = 0;
    time_t end = 0;
    if (!GetSessionBarEnd(entry, m_askBody.multiplier, &elapsed, &start, *quoteTime, &end) ||
        *quoteTime <= start)
        return 0;
    time_t previousStart = 0;
    time_t previousEnd = 0;
    // Two quotes belong to one bar when their bars end at the same time: with ends at 9:30:10 and
    // 9:30:20, a quote of 9:30:12 after one of 9:30:07 opens a bar. If the earlier time has no bar
    // in the session, the quote opens one as well.
    if (GetSessionBarEnd(entry, m_askBody.multiplier, &elapsed, &previousStart, previous, &previousEnd) &&
        previousEnd == end)
        return 0;
    *quoteTime = end;
    return 1;
}

namespace {

// Beside the quote's own fields, what its volume and amount count for in the newest bar.
struct BarQuoteUnits {
    WORD marketClass;
    // Shares to a unit of the bar's volume, and the scale of the amount's growth.
    int lot;
    int factor;
    float amount;
    // The day's volume grew since the quote before.
    bool moved;
};

// Must be called before RememberQuoteTotals, because moved compares the quote with the totals of
// the one before.
BarQuoteUnits BarQuoteUnitsOf(OverlayStockData* holder, const QuoteEntry& quote,
                              const HolderQuoteState& state) {
    const WORD market = holder->GetCode().market;
    const WORD marketClass = kline_markets::MarketClass(market);
    int lot = 1;
    int factor = 1;
    const int kind = market & 0x0F;
    if (marketClass == kline_markets::kForexClass) {
        lot = 1;
    } else if (marketClass == kline_markets::kExchangeClass && (kind == 0 || kind == 14) &&
               (market & 0x0F00) != 0) {
        factor = 100;
    } else {
        // The quote's record is passed only when it is at least as long as a full record for this
        // code; a shorter one is replaced by null.
        lot = GetHandSize(&holder->GetCode(), quote.recordSize >= GetRealTimeRecordSize(&holder->GetCode(), 0)
                                                  ? quote.record
                                                  : nullptr);
    }
    // The lot is a divisor later on, so it may not stay 0.
    if (lot == 0)
        lot = 1;
    // Without an earlier total there is no growth to measure, so a stored volume of 0 gives false.
    const bool moved = state.lastVolume != 0 && state.lastVolume != quote.totalVolume;
    return {marketClass, lot, factor, quote.FifthAsFloat(), moved};
}

// A new bar holds only the trading inside it.
void OpenBarOn(StockDay* bar, const QuoteEntry& quote, const HolderQuoteState& state,
               const BarQuoteUnits& units, bool calendarPeriod) {
    // For calendar periods the quote's day values make the first range of the bar; shorter bars
    // start at the latest price, since the day's high may lie outside them.
    if (calendarPeriod) {
        bar->open = quote.open;
        bar->high = quote.high;
        bar->low = quote.low;
    } else {
        bar->open = bar->high = bar->low = quote.latest;
    }
    bar->close = quote.latest;
    // The bar comes in as a copy of the one before it, so its totals have to be cleared. A total
    // going from 12000 to 12500 with a lot of 100 then gives a volume of 5.
    bar->volume = 0;
    bar->amount = 0;
    if (units.marketClass == kline_markets::kForexClass)
        return;
    if (units.moved)
        bar->volume = (quote.totalVolume - state.lastVolume) / static_cast<DWORD>(units.lot);
    if (units.marketClass == kline_markets::kFuturesClass || units.marketClass == kline_markets::kOuterClass)
        bar->amount = quote.FifthAsInt();
    else if (state.lastAmount > 0 && units.moved)
        bar->amount = static_cast<LONG>(units.factor * (units.amount - state.lastAmount) / 1000);
}

// volumeKind: 0 as given, 1 the day's totals, 2 the growth since the quote before.
void GrowBarBy(StockDay* bar, const QuoteEntry& quote, HolderQuoteState* state, const BarQuoteUnits& units,
               int volumeKind, bool dayPeriod, int priceUnit) {
    bar->close = quote.latest;
    // On the day period the quote's high and low replace the bar's, which also makes up for quotes
    // that were missed; on the others the latest price can only widen the range.
    if (dayPeriod) {
        bar->high = quote.high;
        bar->low = quote.low;
    } else {
        bar->high = std::max(bar->high, quote.latest);
        bar->low = std::min(bar->low, quote.latest);
    }
    if (units.marketClass == kline_markets::kForexClass)
        return;
    const bool futures = units.marketClass == kline_markets::kFuturesClass;
    // The day's totals replace the bar's own, so nothing adds up twice and a missed quote leaves
    // no gap.
    if (volumeKind == 1) {
        bar->volume = quote.totalVolume / static_cast<DWORD>(units.lot);
        bar->amount = futures
                          ? quote.FifthAsInt()
                          : static_cast<LONG>(units.factor * units.amount / static_cast<float>(priceUnit));
        return;
    }
    if (units.moved)
        bar->volume += (quote.totalVolume - state->lastVolume) / static_cast<DWORD>(units.lot);
    // For futures on the longer periods the change of the fifth field is added to the amount, so
    // the bar gathers it over all its quotes.
    if (futures && volumeKind == 2) {
        bar->amount = static_cast<LONG>(bar->amount + quote.FifthAsInt() - state->lastAmount);
    } else if (futures && state->lastOpenInterest != 0) {
        // Assigned, not added: the amount is the change since the stored value, which then moves
        // on to this quote.
        bar->amount = quote.FifthAsInt() - state->lastOpenInterest;
        state->lastOpenInterest = quote.FifthAsInt();
    } else if (state->lastAmount > 0) {
        bar->amount += static_cast<LONG>(units.factor * (units.amount - state->lastAmount) / 1000);
    }
}

// The next quote's growth is measured from this one.
void RememberQuoteTotals(HolderQuoteState* state, const QuoteEntry& quote, const BarQuoteUnits& units) {
    if (units.marketClass == kline_markets::kForexClass)
        return;
    state->lastVolume = quote.totalVolume;
    state->lastAmount =
        units.marketClass == kline_markets::kFuturesClass || units.marketClass == kline_markets::kOuterClass
            ? static_cast<float>(quote.FifthAsInt())
            : units.amount;
}

} // namespace

bool CCutTechAnalysis::IsMinuteBarPeriod() const {
    return (m_nPeriod >= 1 && m_nPeriod <= 5) || m_nPeriod == 10;
}

bool CCutTechAnalysis::IsMultiMinuteBarPeriod() const {
    return m_nPeriod == 11 || m_nPeriod == 12 || m_nPeriod == 15 || m_nPeriod == 16 ||
           (m_nPeriod == 9 && m_nCustomPeriodKind == 1);
}

int CCutTechAnalysis::BarMinutes() const {
    // Indexed by the period: 1 to 5 give 1, 5, 15, 30 and 60 minutes, and 10 gives 180. The other
    // entries only fill the places between and are not read, because IsMinuteBarPeriod guards the
    // lookup.
    static constexpr int kBaseMinutes[] = {1, 1, 5, 15, 30, 60, 1, 1, 1, 1, 180};
    return IsMinuteBarPeriod()        ? kBaseMinutes[m_nPeriod]
           : IsMultiMinuteBarPeriod() ? m_askBody.multiplier
                                      : 1;
}

// Builds the quote's time from the trading date and its minute within the session. TradingMinuteAt
// turns that minute into a minute of the day, so 570 becomes 9:30 of the trading date; a negative
// minute counts as 0.
time_t CCutTechAnalysis::QuoteBarTime(const QuoteEntry& quote, DWORD tradeDate, const MarketKindEntry* entry,
                                      WORD marketClass) const {
    const int s = TradingMinuteAt(1, std::max<int>(quote.minute, 0), entry);
    const int date = static_cast<int>(tradeDate);
    time_t e =
        CTime(date / 10000, date / 100 % 100, date % 100, 0, 0, 0).GetTime() + static_cast<time_t>(s) * 60;
    const bool customMinutes = m_nPeriod == 9 && m_nCustomPeriodKind == 1;
    // Minute bars are keyed by whole minutes, so the seconds are left out for them.
    if (!IsMinuteBarPeriod() && !customMinutes)
        e += quote.seconds;
    // Outside the exchange class a server time, when given, takes the place of the calculated one
    // on periods 1 to 8.
    if (marketClass != kline_markets::kExchangeClass && quote.serverTime > 0 &&
        static_cast<time_t>(quote.serverTime) != e && (m_nPeriod >= 1 && m_nPeriod <= 8))
        e = static_cast<time_t>(quote.serverTime);
    return e;
}

// Chooses the rule for the pane's period and answers three things: whether a bar opens, how its
// volume grows, and whether its key is already final. When the key is not, AdvanceBar stamps it
// from quoteTime.
CCutTechAnalysis::BarStep CCutTechAnalysis::StepOfBar(StockDay* bar, const QuoteEntry& quote,
                                                      OverlayStockData* holder, const CUOBourseInfo* bourse,
                                                      const MarketKindEntry* entry, DWORD tradeDate,
                                                      time_t* quoteTime) {
    // Tells the two forms of key apart: a day such as 20200106 lies below this value, a minute key
    // above it.
    constexpr DWORD kFirstMinuteKey = 100000000;
    if (bar->date == 0)
        return {1, 0, false};
    if (IsMinuteBarPeriod() || (IsMultiMinuteBarPeriod() && BarMinutes() > 0 && bar->date > kFirstMinuteKey))
        return StepOfMinuteBar(bar, quote, holder, entry, tradeDate, *quoteTime);
    // A day-form key keeps its key and takes the day's totals.
    if (IsMultiMinuteBarPeriod())
        return {0, 1, true};
    if (m_nPeriod == 9 && m_nCustomPeriodKind == 2) {
        // AdvanceSecondBar moves quoteTime to the end of a bar it opens. The key is therefore left
        // open in that case, so that AdvanceBar makes it from that end.
        const int opened = AdvanceSecondBar(entry, &QuoteStateOf(holder), quoteTime);
        // A growing bar of seconds keeps the key of its end.
        return {opened, opened ? 0 : 2, !opened};
    }
    return StepOfCalendarBar(bar, *quoteTime, bourse);
}

// A bar's key names the minute after its latest quote, and the quote's own minute is compared with
// it. The key is rewritten with every quote, also when the bar only grows.
CCutTechAnalysis::BarStep CCutTechAnalysis::StepOfMinuteBar(StockDay* bar, const QuoteEntry& quote,
                                                            OverlayStockData* holder,
                                                            const MarketKindEntry* entry, DWORD tradeDate,
                                                            time_t quoteTime) {
    const bool minutePeriod = IsMinuteBarPeriod();
    const int b = BarMinutes();
    const auto minuteKeyAt = [&](int index) {
        const int minuteOfDay = TradingMinuteAt(1, index, entry);
        return MakeMinuteKey(static_cast<int>(tradeDate / 10000), static_cast<int>(tradeDate / 100 % 100),
                             static_cast<int>(tradeDate % 100), minuteOfDay / 60 % 24, minuteOfDay % 60);
    };
    BarStep step;
    // The last four digits of a minute key are hour and minute: 0935 gives 575.
    int c = static_cast<int>(bar->date / 100 % 100) * 60 + static_cast<int>(bar->date % 100);
    int sNow = TradingMinuteAt(1, quote.minute, entry);
    // Midnight reads as the end of the day on the basic minute periods only.
    if (minutePeriod && b == 1 && c == 0)
        c = 1440;
    // On bars longer than a minute a midnight key stays 0, so a quote minute of 1440 is brought to
    // 0 as well; the equality test below would miss it otherwise.
    if (minutePeriod && sNow == 1440 && ((b != 1 && c == 0) || (b == 1 && c != 1440)))
        sNow = 0;
    // A bar keyed 9:31 holds the minute from 9:30. A quote at 9:30 is below the key and grows it;
    // one at 9:31 reaches it and opens the next bar.
    if (b == 1) {
        step.opened = sNow >= c ? 1 : 0;
    } else if (quote.minute % b == 0 && sNow == c) {
        step.opened = 1;
    } else {
        // The test above needs a quote in the very first minute of a span. This one covers spans
        // where that quote did not come, by measuring from the key of the last finished bar: if
        // that is session minute 5 and bars have 5 minutes, a quote of minute 11 opens a bar and
        // one of minute 9 does not.
        const std::vector<StockDay> raw = RawBarsOf(holder);
        const DWORD reference =
            raw.size() >= 2 ? raw[raw.size() - 2].date : minuteKeyAt((std::max(quote.minute / b, 0) + 1) * b);
        const int referenceMinute =
            static_cast<int>(reference / 100 % 100) * 60 + static_cast<int>(reference % 100);
        step.opened = quote.minute - GetSessionOffset(referenceMinute, entry) > b ? 1 : 0;
    }
    bar->date = minuteKeyAt(quote.minute + 1);
    step.keySet = true;
    QuoteStateOf(holder).lastQuoteTime = quoteTime;
    return step;
}

CCutTechAnalysis::BarStep CCutTechAnalysis::StepOfCalendarBar(StockDay* bar, time_t quoteTime,
                                                              const CUOBourseInfo* bourse) const {
    const std::tm quoteDay = LocalOf(quoteTime);
    const time_t barTime = PackedBarTime(bar->date);
    const std::tm barDay = LocalOf(barTime);
    BarStep step;
    switch (m_nPeriod) {
    case 6:
        // The bourse's trading date decides here, not the quote's clock time, so an evening quote
        // that counts for the next trading date opens that day's bar.
        if (bar->date < static_cast<DWORD>(bourse->tradeDate)) {
            step.opened = 1;
            bar->date = static_cast<DWORD>(bourse->tradeDate);
            step.keySet = true;
        } else {
            step.volumeKind = 1;
        }
        break;
    case 7: {
        // Weekdays from Monday: a quote earlier in the week than the bar starts the next week.
        const int quoteWeekday = (quoteDay.tm_wday + 6) % 7;
        const int barWeekday = (barDay.tm_wday + 6) % 7;
        // Monday is 0 here. A Monday quote after a Friday bar has the lower weekday and opens a
        // week. A Thursday quote eight days after a Wednesday bar has the higher one, and only the
        // seven-day test catches it.
        step.opened = quoteWeekday >= barWeekday && quoteTime < barTime + 7 * 86400 ? 0 : 1;
        step.volumeKind = step.opened ? 0 : 2;
        break;
    }
    case 8:
        // The year is compared too, as the same month a year later would pass for the same bar. A
        // volumeKind of 2 does no harm on an opened bar, because OpenBarOn does not read it.
        step.opened = quoteDay.tm_mon == barDay.tm_mon && quoteDay.tm_year == barDay.tm_year ? 0 : 1;
        step.volumeKind = 2;
        break;
    case 13:
        step.opened = Quarter(quoteDay) == Quarter(barDay) && quoteDay.tm_year == barDay.tm_year ? 0 : 1;
        step.volumeKind = 2;
        break;
    case 14:
        step.opened = quoteDay.tm_year == barDay.tm_year ? 0 : 1;
        step.volumeKind = 2;
        break;
    default:
        step.volumeKind = 2;
        break;
    }
    return step;
}

// Applies one quote to the bar and returns 1 if it became a new one. The steps depend on their
// order: units and growth are measured against the stored totals, and only then are the totals
// replaced. When market data is missing it returns 0 with bar and state untouched.
int CCutTechAnalysis::AdvanceBar(StockDay* bar, const QuoteEntry& quote, OverlayStockData* holder) {
    const StockUserInfo* stock = GetStock();
    if (bar == nullptr || stock == nullptr || holder == nullptr)
        return 0;
    const WORD market = holder->GetCode().market;
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (bourse == nullptr || entry == nullptr)
        return 0;
    HolderQuoteState& state = QuoteStateOf(holder);
    const DWORD tradeDate = GetTradingDate(static_cast<DWORD>(bourse->tradeDate), bar->date);
    time_t quoteTime = QuoteBarTime(quote, tradeDate, entry, kline_markets::MarketClass(market));
    const BarQuoteUnits units = BarQuoteUnitsOf(holder, quote, state);
    const BarStep step = StepOfBar(bar, quote, holder, bourse, entry, tradeDate, &quoteTime);
    // A growing week, month or longer bar is also stamped here, so its key moves along to the day
    // of its latest quote.
    if (!step.keySet)
        bar->date = MakeDateKey(quoteTime);
    const bool calendarPeriod = m_nPeriod == 6 || m_nPeriod == 7 || m_nPeriod == 8 || m_nPeriod == 13 ||
                                m_nPeriod == 14 || (m_nPeriod == 9 && m_nCustomPeriodKind == 0);
    if (step.opened)
        OpenBarOn(bar, quote, state, units, calendarPeriod);
    else
        GrowBarBy(bar, quote, &state, units, step.volumeKind, m_nPeriod == 6, m_nPriceUnit);
    RememberQuoteTotals(&state, quote, units);
    return step.opened;
}
