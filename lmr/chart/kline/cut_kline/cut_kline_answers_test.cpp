// The K-line pane takes its bar answers: each layout, bad bytes, answers that are not its own, the
// merge of received bars, and what reaches the local store.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/bar_file_test_support.h"
#include "lmr/chart/kline/kline_answer_test_support.h"

#include "common/config/uo_tools.h"
#include "common/messages/registered_messages.h"
#include "common/store/data_manager_base.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kline_answers;

// Runs one answer of five bars through UseKLineAnswer for each layout. The type and the local flag
// together decide three things: the mark put on the bars, how the start offset moves, and whether
// the held count grows.
TEST_F(KLineAnswerTest, EachLayoutPlacesItsBarsAndMovesTheRequestBody) {
    struct Case {
        WORD type;
        BOOL local;
        DWORD flag;
        // The offset expected afterwards. The three layouts with a start offset of their own
        // overwrite the old value with 7; a server's kBarAnswerType has none, so the five bars are
        // added to it, 0 + 5 = 5. A local answer leaves it at 0.
        LONG startOffset;
        // The held count grows only when bars count as an older page. Local answers always do,
        // giving 0 + 5 = 5; a server answer to an ask with nothing held is taken afresh and leaves
        // 0.
        WORD held;
    };
    // The answers carry a start offset of 7 where their layout has one; five bars each.
    const Case cases[] = {
        {kKLineAnswerType, FALSE, kServerBarFlag, 7, 0},
        {kTimedBarAnswerType, FALSE, kServerBarFlag, 7, 0},
        {kPagedBarAnswerType, FALSE, kServerBarFlag, 7, 0},
        {kBarAnswerType, FALSE, kServerBarFlag, 5, 0},
        {kLocalBarAnswerType, TRUE, 0, 0, 5},
        {kBarAnswerType, TRUE, 0, 0, 5},
    };
    const std::vector<StockDay> bars = DailyBars(5);
    for (const Case& c : cases) {
        // Each row needs a pane of its own: the offset and the held count add up from answer to
        // answer, and bars left from the row before would be merged with the new ones.
        auto pane = MakePane(bank);
        AnswerFields fields;
        fields.type = c.type;
        fields.start = 7;
        fields.newest = 1672900000;
        Answer(*pane, bank, bars, fields, c.local);
        SCOPED_TRACE(testing::Message() << std::hex << c.type << " local " << c.local);
        ASSERT_EQ(5, pane->m_pMainData->GetRawCount());
        const std::vector<StockDay> raw = Raw(*pane->m_pMainData);
        for (size_t i = 0; i < raw.size(); ++i) {
            EXPECT_EQ(bars[i].date, raw[i].date);
            EXPECT_EQ(bars[i].close, raw[i].close);
            EXPECT_EQ(c.flag, raw[i].markWord);
        }
        EXPECT_EQ(c.startOffset, pane->m_askBody.startOffset);
        EXPECT_EQ(c.held, pane->m_askBody.heldCount);
        EXPECT_EQ(5, pane->m_pMainData->GetCount()) << "the figures' bars follow";
        // Only the timed layouts bring a newest time. For the other server layouts SetLastBarTime
        // derives it from the bars, so 1672900000 is not expected there.
        const bool timed = c.type == kKLineAnswerType || c.type == kTimedBarAnswerType;
        if (timed && !c.local) {
            EXPECT_EQ(1672900000, pane->QuoteStateOf(pane->m_pMainData).newestBarTime);
        }
    }
}

// With a count of zero UseKLineAnswer returns before merging and saving, yet stores the newest
// time first. That matters for later pushes: ApplyListedQuotes skips the pane's own instrument as
// long as newestBarTime is 0.
TEST_F(KLineAnswerTest, AnEmptyServerAnswerStillTellsTheNewestTime) {
    auto pane = MakePane(bank);
    AnswerFields fields;
    fields.newest = 1704412800;
    Answer(*pane, bank, {}, fields);
    EXPECT_EQ(1704412800, pane->QuoteStateOf(pane->m_pMainData).newestBarTime);
    EXPECT_EQ(0, pane->m_pMainData->GetRawCount());
}

// An answer whose layout names a period must name the pane's, or match a row of kTolerated. Such a
// row is compared with the server period and multiplier of the request body, never with the pane's
// own period.
TEST_F(KLineAnswerTest, OnlyTheListedPeriodMismatchesAreAccepted) {
    struct Case {
        int answerPeriod;
        int panePeriod;
        WORD serverPeriod;
        WORD multiplier;
        bool used;
    };
    // In the first row the periods are equal, so the table is not consulted. Period 11 on a pane
    // of 2 passes through its row {11, 0xC0, 120}; period 12 with the same body fails because its
    // row wants a multiplier of 240. Period 7 has no row, so a pane of 6 refuses it.
    const Case cases[] = {
        {11, 11, 0xC0, 120, true}, {11, 2, 0xC0, 120, true}, {12, 2, 0xC0, 120, false},
        {13, 8, 0x10, 90, true},   {14, 8, 0x10, 360, true}, {15, 1, 0xC0, 3, true},
        {16, 1, 0xC0, 10, true},   {7, 6, 0x10, 1, false},   {6, 6, 0x10, 1, true},
    };
    for (const Case& c : cases) {
        auto pane = MakePane(bank);
        pane->m_nPeriod = c.panePeriod;
        pane->m_askBody.serverPeriod = c.serverPeriod;
        pane->m_askBody.multiplier = c.multiplier;
        AnswerFields fields;
        fields.period = c.answerPeriod;
        Answer(*pane, bank, DailyBars(3), fields);
        EXPECT_EQ(c.used ? 3 : 0, pane->m_pMainData->GetRawCount())
            << c.answerPeriod << " on " << c.panePeriod;
    }
}

// The bars and the start offset are both compared, because a server answer moves the offset before
// its bars are merged. A bad answer therefore has to be refused by the reader, ahead of
// UseKLineAnswer.
TEST_F(KLineAnswerTest, MalformedAnswersChangeNothing) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(4));
    const std::vector<StockDay> before = Raw(*pane->m_pMainData);
    const LONG offset = pane->m_askBody.startOffset;
    AnswerFields fields;
    // Requester and code are the pane's own, so the damaged bytes are the only reason left for
    // dropping these answers.
    fields.key = AskRequesterId(pane.get());
    fields.code = bank->code;
    std::vector<std::string> bad;
    fields.count = -1;
    bad.push_back(KLineAnswerBytes(fields, DailyBars(6)));
    // The count claims seven bars while six are carried, so reading by the count alone would run
    // past the end of the message.
    fields.count = 7;
    bad.push_back(KLineAnswerBytes(fields, DailyBars(6)));
    fields.count = INT_MIN;
    std::string cut = KLineAnswerBytes(fields, DailyBars(6));
    cut.resize(cut.size() - 1);
    bad.push_back(cut);
    bad.push_back(KLineAnswerBytes(fields, {}).substr(0, 30));
    // The quote is for the held code, and the first answer has already set newestBarTime, so an
    // intact list would get as far as ApplyQuote.
    std::string quotes = QuoteListBytes({{bank->code, 5, 1, 1, 1, 99999, 1000, 1.0f}});
    // The value right behind the 16-byte head becomes 2 although the list was built with one
    // entry.
    Put(quotes, 16, 2);
    bad.push_back(quotes);
    for (const std::string& bytes : bad) {
        Deliver(*pane, bytes);
        const std::vector<StockDay> after = Raw(*pane->m_pMainData);
        ASSERT_EQ(before.size(), after.size());
        // Whole structures are compared, so a change in volume or in the mark word would show as
        // well as one in the prices.
        EXPECT_EQ(0, std::memcmp(before.data(), after.data(), before.size() * sizeof(StockDay)));
        EXPECT_EQ(offset, pane->m_askBody.startOffset);
    }
}

TEST_F(KLineAnswerTest, AnswersThatAreNotThePanesChangeNothing) {
    auto pane = MakePane(bank);
    AnswerFields fields;
    // The pane's own requester id is not enough: an answer counts as its own only if the code is
    // held too. With another code it falls through to the rules for other requesters, where
    // AnswerIsForStock refuses it.
    fields.key = AskRequesterId(pane.get());
    fields.code = airport->code;
    Deliver(*pane, KLineAnswerBytes(fields, DailyBars(5)));
    EXPECT_EQ(0, pane->m_pMainData->GetRawCount()) << "a code the pane does not hold";

    // Another requester's answer for the held code is used in a plain view, not in a linked one.
    fields.code = bank->code;
    fields.key = AskRequesterId(pane.get()) + 1;
    // State 2 makes OnAnswer drop every answer that is not the pane's own. The same answer is
    // delivered again once the state is removed, so the state alone makes the difference.
    view.AddState(2, FALSE);
    Deliver(*pane, KLineAnswerBytes(fields, DailyBars(5)));
    EXPECT_EQ(0, pane->m_pMainData->GetRawCount());
    view.RemoveState(2, FALSE);
    Deliver(*pane, KLineAnswerBytes(fields, DailyBars(5)));
    EXPECT_EQ(5, pane->m_pMainData->GetRawCount());
    // Unless the answer's layout names no period: those bars may be the minutes another chart of the
    // page asked for, which a day pane once took as its days.
    for (const WORD type : {kBarAnswerType, kLocalBarAnswerType}) {
        AnswerFields unnamed = fields;
        unnamed.type = type;
        // Nine bars are more than the five held, so a count that stays at 5 means the answer was
        // dropped, not passed over for being shorter.
        Deliver(*pane, KLineAnswerBytes(unnamed, DailyBars(9)));
        EXPECT_EQ(5, pane->m_pMainData->GetRawCount()) << type;
    }

    // After a stock change a late answer for the old code is dropped, and the new code is asked for.
    localFrame.sent.clear();
    pane->ChangeStock(airport);
    // A request still pending would hold back the ask that SendAsk is to make for the new code.
    pane->m_bRequestPending = 0;
    pane->SendAsk();
    ExpireWaiting();
    const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(localFrame);
    ASSERT_FALSE(asks.empty());
    EXPECT_EQ(0, std::memcmp(&asks.back().body.code, &airport->code, sizeof(CodeInfo)));
    Answer(*pane, bank, DailyBars(8));
    EXPECT_EQ(0, pane->m_pMainData->GetRawCount());
    Answer(*pane, airport, DailyBars(8));
    EXPECT_EQ(8, pane->m_pMainData->GetRawCount());
}

TEST_F(KLineAnswerTest, ThePagesAskStartsAfreshAndAPageRefreshReloadsTheStock) {
    auto pane = MakePane(bank);
    // A local page held, the pane paging back past it: its asks carry the held count and the offset.
    Answer(*pane, bank, DailyBars(300, 20220101), {}, TRUE);
    // A server answer, but the local page before it left a held count of 300, so it joins in front
    // as an older page: 300 + 300 = 600 held. The offset is taken from the answer itself.
    Answer(*pane, bank, DailyBars(300, 20210101), {.start = 600}, FALSE);
    ASSERT_EQ(600, pane->m_pMainData->GetRawCount());
    ASSERT_EQ(600, pane->m_askBody.heldCount);
    ASSERT_EQ(600, pane->m_askBody.startOffset);
    pane->m_nAnswerPages = 2;

    // Both rows use the same pane and their order matters: the first must leave the 600 bars in
    // place, the second empties the holder, and the check after the loop builds on that.
    struct Case {
        const char* what;
        BOOL refreshingAll;
        int heldAfter;
    } cases[] = {{"the page asks again", FALSE, 600}, {"the page frame requests all its pages", TRUE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        localFrame.sent.clear();
        SetRefreshAllFlag(c.refreshingAll);
        pane->SendAsk();
        ClearRefreshAllFlag();
        ExpireWaiting();
        const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(localFrame);
        ASSERT_EQ(1u, asks.size());
        EXPECT_EQ(0, asks[0].body.heldCount) << "the newest bars, none skipped";
        EXPECT_EQ(0, asks[0].body.startOffset);
        EXPECT_EQ(0, pane->m_nAnswerPages);
        EXPECT_EQ(c.heldAfter, pane->m_pMainData->GetRawCount());
        // The answer of the set arrives (the stand-in answers nothing).
        pane->m_bRequestPending = 0;
    }
    // A set still pending holds the page's ask back.
    localFrame.sent.clear();
    pane->SendAsk();
    pane->SendAsk();
    ExpireWaiting();
    EXPECT_EQ(1u, pane_testing::SentKLineAsks(localFrame).size());

    // The fresh answer replaces what was reloaded; the older page joins in front only when asked past it.
    Answer(*pane, bank, DailyBars(300, 20220101), {}, FALSE);
    // The holder was empty, so the answer is not an older page, whatever the layout.
    EXPECT_EQ(300, pane->m_pMainData->GetRawCount());
    EXPECT_EQ(20220101u, Raw(*pane->m_pMainData).front().date);
}

// Six bars arrive out of order. The one with a low of zero and the second of the two dated
// 20230103 are left out, so four remain, sorted by date.
TEST_F(KLineAnswerTest, ReceivedBarsAreSortedCleanedAndNeverShrinkTheHolder) {
    auto pane = MakePane(bank);
    StockDay zero = Bar(20230105, 10);
    zero.low = 0;
    StockDay firstOfTwins = Bar(20230103, 111);
    StockDay secondOfTwins = Bar(20230103, 222);
    Answer(*pane, bank,
           {Bar(20230104, 40), firstOfTwins, zero, Bar(20230102, 20), secondOfTwins, Bar(20230106, 60)});
    const std::vector<StockDay> raw = Raw(*pane->m_pMainData);
    ASSERT_EQ((std::vector<DWORD>{20230102, 20230103, 20230104, 20230106}), Dates(*pane->m_pMainData));
    EXPECT_EQ(111, raw[1].close) << "of two equal keys the first stays";
    // Server answers have left the held count at 0, so these bars are not an older page and would
    // replace the held ones. Being three against four they are ignored, even though their dates
    // are newer.
    Answer(*pane, bank, DailyBars(3, 20230201));
    EXPECT_EQ(4, pane->m_pMainData->GetRawCount()) << "a shorter answer is ignored";
}

TEST_F(KLineAnswerTest, AForexInstrumentsNewestBarHasNoVolume) {
    StockUserInfo* euro = Stock(0x8000, "EURUSD");
    ASSERT_NE(nullptr, euro);
    auto pane = MakePane(euro);
    Answer(*pane, euro, DailyBars(3));
    const std::vector<StockDay> raw = Raw(*pane->m_pMainData);
    ASSERT_EQ(3u, raw.size());
    // Only the newest bar loses its volume; the bars before it keep theirs.
    EXPECT_EQ(100u, raw[1].volume);
    EXPECT_EQ(0u, raw[2].volume);
}

TEST_F(KLineAnswerTest, LocalPagesJoinInFrontOfTheHeldBars) {
    auto pane = MakePane(bank);
    const std::vector<StockDay> all = DailyBars(30);
    Answer(*pane, bank, std::vector<StockDay>(all.begin() + 20, all.end()), {}, TRUE);
    // The next page holds older bars; one overlapping bar and a newer one are not taken.
    std::vector<StockDay> page(all.begin() + 10, all.begin() + 21);
    // The page has 12 bars: all[10] to all[20] and this one. Only the ten older than the held
    // all[20] to all[29] join, so 10 + 10 = 20 are held.
    page.push_back(Bar(20990101, 5));
    Answer(*pane, bank, page, {}, TRUE);
    const std::vector<DWORD> dates = Dates(*pane->m_pMainData);
    ASSERT_EQ(20u, dates.size());
    EXPECT_EQ(all[10].date, dates.front());
    EXPECT_EQ(all[29].date, dates.back());
    // The sum is 10 + 12 = 22 although 20 bars are held: UseKLineAnswer adds the answer's count
    // before the merge, so heldCount must not be read as the number of bars in the holder.
    EXPECT_EQ(22, pane->m_askBody.heldCount) << "the held count grows by every bar received";
}

TEST_F(KLineAnswerTest, AServerAnswerToAnAskPastHeldBarsJoinsInFrontAndKeepsTheNewestTime) {
    const std::vector<StockDay> all = DailyBars(30);
    // The server's page ends inside the held bars, with a changed close there and its own newest time.
    std::vector<StockDay> page(all.begin() + 5, all.begin() + 23);
    // The raised close tells the server's bars from the held ones wherever both have the same
    // date.
    for (StockDay& bar : page)
        bar.close += 1;
    AnswerFields fields;
    // The page ends at all[22], so this time is earlier than that of the held all[29]; taking it
    // over would move the newest time backwards.
    fields.newest = static_cast<int>(CUOTools::LongToTime(page.back().date, 0));

    auto pane = MakePane(bank);
    Answer(*pane, bank, std::vector<StockDay>(all.begin() + 20, all.end()), {}, TRUE);
    Answer(*pane, bank, page, fields);
    const std::vector<StockDay> raw = Raw(*pane->m_pMainData);
    // Of the 18 bars all[5] to all[22], the 15 before all[20] join the ten held ones. Index 14 is
    // therefore all[19] from the server, and index 15 is the held all[20].
    ASSERT_EQ(25u, raw.size());
    EXPECT_EQ(all[5].date, raw.front().date);
    EXPECT_EQ(all[29].date, raw.back().date);
    EXPECT_EQ(all[19].close + 1, raw[14].close) << "the older bars are the server's";
    EXPECT_EQ(all[20].close, raw[15].close) << "the held bars stay as held";
    EXPECT_EQ(kServerBarFlag, raw[14].markWord);
    EXPECT_EQ(0u, raw[15].markWord);
    // For an older page the answer's own newest time is passed over, and SetLastBarTime reads it
    // from the holder's last bar after the merge.
    EXPECT_EQ(CUOTools::LongToTime(all[29].date, 0), pane->QuoteStateOf(pane->m_pMainData).newestBarTime);
    EXPECT_EQ(10 + 18, pane->m_askBody.heldCount) << "the next ask skips the server's page too";

    // Nothing held after a stock change: the server's answer is the newest page and replaces.
    pane->ChangeStock(airport);
    pane->ChangeStock(bank);
    Answer(*pane, bank, page, fields);
    EXPECT_EQ(page.size(), static_cast<size_t>(pane->m_pMainData->GetRawCount()));
    EXPECT_EQ(fields.newest, pane->QuoteStateOf(pane->m_pMainData).newestBarTime);
    EXPECT_EQ(0, pane->m_askBody.heldCount);
}

TEST_F(KLineAnswerTest, ServerAnswersMergeIntoTheStoreAndLocalOnesNeverSave) {
    const std::vector<StockDay> history = DailyBars(2000, 20180101);
    const BarRequestBody body = kline_testing::BarFileBody(bank->code);
    ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, history.data(), 2000));
    auto pane = MakePane(bank);
    pane->m_askBody.serverPeriod = 0x10;
    pane->m_askBody.multiplier = 1;
    // These are the bars at index 1600 to 1999 of the stored history, so 1599 is the last one the
    // answer does not touch.
    std::vector<StockDay> answered(history.end() - 400, history.end());
    for (StockDay& bar : answered)
        bar.close += 7;
    Answer(*pane, bank, answered);
    std::vector<StockDay> stored = kline_testing::StoredBarFile(body);
    ASSERT_EQ(2000u, stored.size());
    EXPECT_EQ(history[1599].close, stored[1599].close);
    EXPECT_EQ(answered.front().close, stored[1600].close);
    EXPECT_EQ(answered.back().close, stored[1999].close);
    EXPECT_EQ(0u, stored[1999].markWord) << "nothing of the pane's marks is stored";

    auto local = MakePane(bank);
    local->m_askBody.serverPeriod = 0x10;
    local->m_askBody.multiplier = 1;
    std::vector<StockDay> changed = answered;
    // One more than the closes just stored, so a save made by the local answer would show in the
    // file.
    for (StockDay& bar : changed)
        bar.close += 1;
    Answer(*local, bank, changed, {}, TRUE);
    EXPECT_EQ(400, local->m_pMainData->GetRawCount());
    stored = kline_testing::StoredBarFile(body);
    EXPECT_EQ(answered.back().close, stored[1999].close);
}

TEST_F(KLineAnswerTest, AMinutePaneKeepsItsGrowingBarOutOfTheStore) {
    auto pane = MakePane(bank, 2);
    pane->m_askBody.serverPeriod = 0x30;
    pane->m_askBody.multiplier = 1;
    std::vector<StockDay> bars = {Bar(3401050935u, 100), Bar(3401050940u, 101), Bar(3401050945u, 102)};
    AnswerFields fields;
    // The period has to equal the pane's 2, since 2 has no row in kTolerated and a mismatch would
    // drop the answer.
    fields.period = 2;
    Answer(*pane, bank, bars, fields);
    const BarRequestBody body = kline_testing::BarFileBody(bank->code, 0x30);
    const std::vector<StockDay> stored = kline_testing::StoredBarFile(body);
    // Three bars were answered and the last is left out as still growing. SetLastBarTime makes the
    // same cut: for periods 1 to 4 it takes the bar before the last when there is more than one.
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ(3401050940u, stored[1].date);
}

TEST_F(KLineAnswerTest, HistoryNoticesMoveTheStartAndARecalculationRedrawsTheFigures) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(5));
    std::string start;
    Put(start, 0, WORD{0x020C});
    // The notice's value follows the 16-byte head, where OnAnswer reads it straight into the start
    // offset.
    Put(start, 16, 42);
    Deliver(*pane, start);
    EXPECT_EQ(42, pane->m_askBody.startOffset);
    std::string end;
    Put(end, 0, WORD{0x0206});
    Put(end, 16, 0);
    // A count other than 0 is needed to see that the end notice resets it along with the offset.
    pane->m_nAnswerPages = 3;
    Deliver(*pane, end);
    EXPECT_EQ(-1, pane->m_askBody.startOffset);
    EXPECT_EQ(0, pane->m_nAnswerPages);

    // This notice carries no bars; OnAnswer only has the figures drawn from the main holder
    // recalculate what they already have.
    std::string recalc;
    Put(recalc, 0, WORD{0x1401});
    Put(recalc, 16, 0);
    view.redrawn.clear();
    Deliver(*pane, recalc);
    EXPECT_NE(view.redrawn.end(), std::find(view.redrawn.begin(), view.redrawn.end(), pane->m_pMainFigure));
}

namespace {

// After a recompile the pane's figures take the held bars again; other notices only reach them.
TEST_F(KLineAnswerTest, AnUpdateNoticeAfterARecompileHandsTheHeldBarsAgain) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(5));
    CDrawTechKLine* main = pane->FindFigureByID(CCutTechAnalysis::kMainFigureId);
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(5, main->dataCount);
    const std::vector<StockDay> more = DailyBars(8);
    // The bars go straight into the holder, past OnAnswer, so the figure still has five while the
    // holder has eight. Only handing the bars over again closes that gap.
    pane->m_pMainData->SetBars(more.data(), static_cast<int>(more.size()));

    view.redrawn.clear();
    pane->Layout(&view, 0, nullptr);
    EXPECT_EQ(5, main->dataCount) << "no recompile, no new bars";
    EXPECT_NE(std::find(view.redrawn.begin(), view.redrawn.end(), pane.get()), view.redrawn.end())
        << "the pane is drawn again";

    pane->Layout(nullptr, messages::CompileUpdateDataMessage(), nullptr);
    EXPECT_EQ(8, main->dataCount);
    pane->Layout(nullptr, messages::CompileUpdateDataMessage() - 1, nullptr);
    EXPECT_EQ(8, main->dataCount);
}

} // namespace

TEST_F(KLineAnswerTest, AnInstrumentsDrawingLinesComeWithItsFirstBarsAndGoWithIt) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(30));
    // The main figure's lines, wherever the pane keeps its main figure now.
    const auto lines = [&pane]() -> std::vector<CDrawLine*>& {
        return pane->m_pMainFigure->GetLineHost()->lines;
    };
    ASSERT_NE(nullptr, pane->m_pMainFigure);
    DrawLineHost* host = pane->m_pMainFigure->GetLineHost();
    CDrawLine* line = CreateLine(host, 30134, RECT{100, 100, 200, 150});
    ASSERT_NE(nullptr, line);
    line->toolId = 30134;
    line->anchors.first = CDoublePoint{20230105, 10000};
    line->anchors.second = CDoublePoint{20230110, 12000};
    host->AppendLine(line);
    host->GetDrawLineFileName(bank, 1);
    // The lines leave memory with the stock change, so the file must exist by now for them to come
    // back later.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributes(host->BuildFilePath(bank)));

    pane->ChangeStock(airport);
    EXPECT_TRUE(lines().empty()) << "the old instrument's line goes with it";
    Answer(*pane, airport, DailyBars(30));
    EXPECT_TRUE(lines().empty()) << "the other instrument has no lines of its own";

    pane->ChangeStock(bank);
    EXPECT_TRUE(lines().empty()) << "nothing is read before the bars place it";
    // LoadLines runs because the holder was empty before this answer, no time search is waiting
    // and the bars are the instrument's own, not an overlay's.
    Answer(*pane, bank, DailyBars(30));
    ASSERT_EQ(1u, lines().size());
    EXPECT_DOUBLE_EQ(12000, lines()[0]->anchors.second.y);
    // The holder already has bars, so this page is not the first one and LoadLines is not called
    // again; a second call could add the stored line twice.
    Answer(*pane, bank, DailyBars(30, 20220102), {}, TRUE);
    EXPECT_EQ(1u, lines().size()) << "an earlier page reads nothing twice";
}
