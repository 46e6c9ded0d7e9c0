// The multi-index panes against the demo markets: the requests they send, the answers and quotes
// they take into their series, their titles, layout, cursor keys and zoom.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/trend/cut_mul_index.h"
#include "lmr/chart/trend/cut_shsz_index.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_volume.h"

#include "common/config/comm_notify_test_support.h"
#include "common/stock/real_time_record.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every packet of the type inside the sent containers, in sending order.
std::vector<std::vector<BYTE>> SentPacketsOfType(const pane_testing::AskRecordingFrame& frame, WORD wanted) {
    std::vector<std::vector<BYTE>> found;
    for (AskPacket& packet : pane_testing::SentPackets(frame))
        if (packet.size() >= 2 && ReadField<WORD>(packet.data(), 0) == wanted)
            found.push_back(std::move(packet));
    return found;
}

class OtherViewsFrame : public pane_testing::AskRecordingFrame {
public:
    void AppendOtherViewStocks(std::vector<StockUserInfo*>* stocks) override {
        stocks->insert(stocks->end(), others.begin(), others.end());
    }
    std::vector<StockUserInfo*> others;
};

class IndexPaneTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        pane_testing::PaneTest::SetUp();
        PrepareChartSettings();
        view.SetMainFrame(&otherViews);
    }
    // A minute-trend answer for index i of the pane, with the serial and requester of its request.
    static std::vector<BYTE> TrendAnswer(const CCutIndexTrends& pane, int i, LONG count,
                                         const std::vector<std::pair<LONG, LONG>>& points, size_t extra = 0) {
        std::vector<BYTE> answer(CCutIndexTrends::kTrendPointsOffset + points.size() * 8 + extra, 0);
        AskDataHead head{};
        head.type = CCutIndexTrends::kMinuteTrendAsk;
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(pane.PriceFigure(i));
        head.code = pane.IndexRecord(i)->code;
        std::memcpy(answer.data(), &head, sizeof(head));
        std::memcpy(answer.data() + CCutIndexTrends::kTrendCountOffset, &count, sizeof(count));
        for (size_t j = 0; j < points.size(); ++j)
            std::memcpy(answer.data() + CCutIndexTrends::kTrendPointsOffset + j * 8, &points[j], 8);
        return answer;
    }
    // A pushed quote list with one entry for index i.
    static std::vector<BYTE> Quote(const CCutIndexTrends& pane, int i, WORD minute, LONG price, LONG total) {
        const CodeInfo code = pane.IndexRecord(i)->code;
        const int entrySize = kQuoteEntryHeadSize + GetRealTimeRecordSize(&code, 0);
        std::vector<BYTE> answer(20 + static_cast<size_t>(entrySize), 0);
        const WORD type = 0x0A01;
        const int entries = 1;
        std::memcpy(answer.data(), &type, 2);
        std::memcpy(answer.data() + 16, &entries, 4);
        std::memcpy(answer.data() + 20, &code, sizeof(code));
        std::memcpy(answer.data() + 20 + CCutIndexTrends::kQuoteMinuteOffset, &minute, 2);
        std::memcpy(answer.data() + 20 + CCutIndexTrends::kQuotePriceOffset, &price, 4);
        std::memcpy(answer.data() + 20 + CCutIndexTrends::kQuoteVolumeOffset, &total, 4);
        return answer;
    }
    void Deliver(CCutIndexTrends& pane, const std::vector<BYTE>& packet) {
        CommNotifyRecord event = WholePacketRecord(packet);
        DeliverAnswer(pane, &event, &view);
    }
    static std::vector<LONG> Prices(const IndexDaySeries& s) {
        std::vector<LONG> prices;
        for (int j = 0; j < s.count; ++j) {
            const LONG price = s.records[static_cast<size_t>(j)].price;
            prices.push_back(price);
        }
        return prices;
    }

    OtherViewsFrame otherViews;
};

TEST_F(IndexPaneTest, TheTwoIndexPaneAsksForBothMinuteTrendsInOneBatch) {
    otherViews.others = {Stock(0x1101, "600000")};
    ASSERT_NE(nullptr, otherViews.others[0]);
    CCutSHSZIndex pane(CRect(0, 0, 600, 600), &view);
    ASSERT_TRUE(pane.RecordsValid());
    pane.SendAsk();
    ExpireWaiting();
    const auto asks = SentPacketsOfType(otherViews, CCutIndexTrends::kMinuteTrendAsk);
    ASSERT_EQ(2u, asks.size());
    for (int i = 0; i < 2; ++i) {
        std::vector<BYTE> expected(28, 0);
        const WORD type = 0x0703;
        const DWORD key = AskRequesterId(pane.PriceFigure(i));
        const CodeInfo code = pane.IndexRecord(i)->code;
        const SHORT count = 1;
        std::memcpy(expected.data(), &type, 2);
        expected[2] = asks[static_cast<size_t>(i)][2];
        expected[3] = asks[static_cast<size_t>(i)][3];
        std::memcpy(expected.data() + 4, &key, 4);
        std::memcpy(expected.data() + 8, &code, 8);
        std::memcpy(expected.data() + 16, &count, 2);
        std::memcpy(expected.data() + 20, &code, 8);
        EXPECT_EQ(expected, asks[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(CurrentAskSerial(), asks[static_cast<size_t>(i)][2]);
    }
    EXPECT_EQ(0, std::memcmp(pane.IndexRecord(0)->code.code, "1A0001", 6));
    EXPECT_EQ(0, std::memcmp(pane.IndexRecord(1)->code.code, "2A01  ", 6));
    // The other views' instrument rides in the same batch's subscription.
    const auto subscriptions = SentPacketsOfType(otherViews, kAskSubscribeQuotes);
    bool carried = false;
    for (const auto& packet : subscriptions)
        for (size_t at = 20; at + 8 <= packet.size(); at += 8)
            carried |= std::memcmp(packet.data() + at, &otherViews.others[0]->code, 8) == 0;
    EXPECT_TRUE(carried);
}

TEST_F(IndexPaneTest, RowsOfTheTwoIndexPane) {
    CCutSHSZIndex pane(CRect(), &view);
    pane.SetRect(CRect(0, 0, 600, 601), &view);
    CDrawTechKLine* stack[] = {pane.PriceFigure(0), pane.VolumeFigure(0), pane.PriceFigure(1),
                               pane.VolumeFigure(1)};
    const int heights[] = {200, 100, 200, 101};
    int top = 0;
    for (int row = 0; row < 4; ++row) {
        CRect r;
        stack[row]->GetRect(&r);
        EXPECT_NEAR(top, r.top, 1) << row;
        EXPECT_EQ(600, r.Width()) << row;
        top += heights[row];
        EXPECT_EQ(top, r.bottom) << row;
    }
}

TEST_F(IndexPaneTest, TitlesShowTheNameAloneUntilTheIndexHasData) {
    CCutSHSZIndex pane(CRect(0, 0, 600, 600), &view);
    pane.SendAsk();
    ASSERT_EQ(1u, pane.TitleItems(0).size());
    EXPECT_EQ(pane.IndexRecord(0)->GetName(), pane.TitleItems(0)[0].text);
    const LONG close = pane.Series(0).prevClose;
    Deliver(pane, TrendAnswer(pane, 0, 2, {{close + 1500, 10}, {close - 2500, 30}}));
    const auto items = pane.TitleItems(0);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(ChartColor("名称文本"), items[0].color);
    EXPECT_DOUBLE_EQ((close - 2500) / 1000.0, items[1].value);
    EXPECT_DOUBLE_EQ(2.5, items[2].value);
    EXPECT_EQ(ChartColor("下跌"), items[1].color);
    EXPECT_EQ(CToptextType::kMarked, items[2].flags);
    EXPECT_EQ(1u, pane.TitleItems(1).size());
}

TEST_F(IndexPaneTest, MinuteTrendAnswersFillTheSeries) {
    CCutSHSZIndex pane(CRect(0, 0, 600, 600), &view);
    pane.SendAsk();
    const LONG close = pane.Series(0).prevClose;
    const int capacity = pane.Series(0).capacity;
    ASSERT_GT(capacity, 3);
    // A first minute without price or volume takes the previous close; a later one the minute before.
    Deliver(pane, TrendAnswer(pane, 0, 3, {{0, 0}, {close + 10, 50}, {0, 0}}));
    EXPECT_EQ((std::vector<LONG>{close, close + 10, close + 10}), Prices(pane.Series(0)));
    EXPECT_EQ(50, pane.Series(0).volumes[1]);
    EXPECT_EQ(3, pane.PriceFigure(0)->validCount);
    // A count the packet cannot hold is dropped whole.
    Deliver(pane, TrendAnswer(pane, 0, 5, {{close, 1}, {close, 2}}));
    EXPECT_EQ(3, pane.Series(0).count);
    Deliver(pane, TrendAnswer(pane, 0, 70000, {{close, 1}}, 70000 * 8));
    EXPECT_EQ(3, pane.Series(0).count);
    // More points than the day has: the day is filled and the rest cut.
    std::vector<std::pair<LONG, LONG>> many(static_cast<size_t>(capacity) + 5, {close + 1, 1});
    Deliver(pane, TrendAnswer(pane, 0, capacity + 5, many));
    EXPECT_EQ(capacity, pane.Series(0).count);
}

TEST_F(IndexPaneTest, QuotesFillSkippedMinutesFromTheMinuteBefore) {
    CCutSHSZIndex pane(CRect(0, 0, 600, 600), &view);
    const LONG close = pane.Series(0).prevClose;
    // A push at minute 5 before any minute trend: the minutes before it start at the previous close.
    Deliver(pane, Quote(pane, 0, 5, close + 30, 1000));
    EXPECT_EQ((std::vector<LONG>{close, close, close, close, close, close + 30}), Prices(pane.Series(0)));
    EXPECT_EQ(1000, pane.Series(0).volumes[5]);
    EXPECT_EQ(0, pane.Series(0).volumes[0]);
    // Two minutes later: the skipped minute copies the last price with no volume.
    Deliver(pane, Quote(pane, 0, 7, close + 40, 1600));
    EXPECT_EQ(close + 30, Prices(pane.Series(0))[6]);
    EXPECT_EQ(0, pane.Series(0).volumes[6]);
    EXPECT_EQ(600, pane.Series(0).volumes[7]);
    // The same minute again adds the volume since the last quote.
    Deliver(pane, Quote(pane, 0, 7, close + 45, 1700));
    EXPECT_EQ(700, pane.Series(0).volumes[7]);
    EXPECT_EQ(close + 45, Prices(pane.Series(0))[7]);
    // A minute past the day is ignored.
    Deliver(pane, Quote(pane, 0, static_cast<WORD>(pane.Series(0).capacity), close, 9999));
    EXPECT_EQ(8, pane.Series(0).count);
}

TEST_F(IndexPaneTest, ZoomStopsAtItsEndsAndLeftStopsAtTheFirstMinute) {
    CCutSHSZIndex pane(CRect(0, 0, 600, 600), &view);
    ASSERT_EQ(0, pane.GetZoomStep());
    pane.OnKeyDown(40, 1, 0);
    EXPECT_EQ(0, pane.GetZoomStep());
    for (int i = 0; i < 10; ++i)
        pane.OnKeyDown(38, 1, 0);
    EXPECT_EQ(CCutIndexTrends::kHighestZoomStep, pane.GetZoomStep());
    const LONG close = pane.Series(0).prevClose;
    pane.SendAsk();
    Deliver(pane, TrendAnswer(pane, 0, 3, {{close, 1}, {close, 2}, {close, 3}}));
    EXPECT_TRUE(pane.OnKeyDown(36, 1, 0, &view));
    EXPECT_EQ(0, pane.m_nCursorIndex);
    EXPECT_FALSE(pane.OnKeyDown(37, 1, 0, &view));
    EXPECT_EQ(0, pane.m_nCursorIndex);
    EXPECT_TRUE(pane.OnKeyDown(35, 1, 0, &view));
    EXPECT_EQ(2, pane.m_nCursorIndex);
    EXPECT_FALSE(pane.OnKeyDown(27, 1, 0, &view));
    EXPECT_EQ(-1, pane.m_nCursorIndex);
}

TEST_F(IndexPaneTest, TheClassifiedPaneTakesTheUsableEntriesAfterItsKind) {
    DemoKind kind;
    kind.market = 0x1300;
    kind.name = "分类";
    kind.periods = {{570, 690}, {780, 900}};
    kind.stocks = {{"3A00", "头一", "TY"},   {"3A01", "头二", "TE"},   {"3A02", "头三", "TS"},
                   {"3B01", "分类一", "FL"}, {"2d01", "跳过", "TG"},   {"3B02", "分类二", "FE"},
                   {"3B03", "", ""},         {"3B04", "分类三", "FS"}, {"3B05", "分类四", "FS"}};
    CUOBourseInfo* bourse = BuildDemoMarket(0x1300, "分类市场", {kind});
    ASSERT_TRUE(RegisterBourseInfo(bourse));
    CCutMulIndex pane(CRect(0, 0, 900, 600), bourse->GetStockAt(0), &view);
    ASSERT_TRUE(pane.RecordsValid());
    const char* expected[] = {"3B01", "3B02", "3B04", "3B05"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(pane.IndexRecord(i)->code.code, expected[i], 4)) << i;
    for (int i = 4; i < CCutMulIndex::kIndexes; ++i) {
        EXPECT_EQ(0, pane.IndexRecord(i)->code.market) << i;
        EXPECT_TRUE(pane.TitleItems(i).empty()) << i;
    }
    pane.SendAsk();
    ExpireWaiting();
    // The requests of the two empty slots name no instrument, so no server kind: they are not sent.
    const auto asks = SentPacketsOfType(otherViews, CCutIndexTrends::kMinuteTrendAsk);
    ASSERT_EQ(4u, asks.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(asks[static_cast<size_t>(i)].data() + 10, expected[i], 4)) << i;
    // Three columns, two rows, the last column two pixels short of the right edge; the 5-pixel
    // column bars stand from each column's right edge, and the columns end against them.
    pane.SetRect(CRect(0, 0, 900, 600), &view);
    const CRect cells[] = {CRect(0, 0, 299, 300),   CRect(306, 0, 599, 300),   CRect(606, 0, 898, 300),
                           CRect(0, 300, 299, 600), CRect(306, 300, 599, 600), CRect(606, 300, 898, 600)};
    const auto expectCells = [&] {
        for (int i = 0; i < CCutMulIndex::kIndexes; ++i) {
            CRect r;
            pane.PriceFigure(i)->GetRect(&r);
            EXPECT_EQ(cells[i].left, r.left) << i;
            EXPECT_EQ(cells[i].right, r.right) << i;
            EXPECT_NEAR(cells[i].top, r.top, 1) << i;
            EXPECT_EQ(cells[i].bottom, r.bottom) << i;
        }
    };
    expectCells();
    // Every answer lays the pane out again in proportion to its columns: the same size gives the
    // same columns, however many answers come.
    const LONG close = pane.Series(0).prevClose;
    for (int answer = 0; answer < 5; ++answer)
        Deliver(pane, TrendAnswer(pane, 0, 1, {{close, 1}}));
    expectCells();
}

// A stored pane comes back from its page file by class name with its indexes; a file cut inside the
// records loads nothing.
TEST_F(IndexPaneTest, PaneFilesBringBackTheIndexes) {
    CCutSHSZIndex original(CRect(0, 0, 600, 600), &view);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        original.Serialize(ar);
    }
    const ULONGLONG whole = file.GetLength();
    file.SeekToBegin();
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CCutSHSZIndex"));
    auto* loaded = dynamic_cast<CCutSHSZIndex*>(made.get());
    ASSERT_NE(nullptr, loaded);
    EXPECT_FALSE(loaded->RecordsValid());
    {
        CArchive in(&file, CArchive::load);
        loaded->Serialize(in);
    }
    ASSERT_TRUE(loaded->RecordsValid());
    ASSERT_EQ(2, loaded->IndexCount());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(original.IndexRecord(i)->code, loaded->IndexRecord(i)->code);
        EXPECT_EQ(original.Series(i).capacity, loaded->Series(i).capacity);
    }

    CMemFile cut;
    std::vector<BYTE> bytes(static_cast<size_t>(whole) - 30);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.SeekToBegin();
    CCutSHSZIndex partial;
    CArchive in(&cut, CArchive::load);
    EXPECT_TRUE(RaisesArchiveException([&] { partial.Serialize(in); }));
    EXPECT_FALSE(partial.RecordsValid());
    EXPECT_EQ(0, partial.IndexCount());
}

} // namespace
