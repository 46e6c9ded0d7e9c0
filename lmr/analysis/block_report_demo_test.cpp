// The hot-block report over the demo market: the block lists from the demo's block files, the member
// quotes asked for and answered as the demo server answers them, the block run through the page
// frame, the saved result shown again within the hour and offline, and the group chooser.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/grid_block_report.h"

#include "common/config/comm_notify_record.h"
#include "common/config/user_path.h"
#include "lmr/settings/pseudo_markets.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/file.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "tools/demo_market/demo_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

using analysis_testing::ReportDemoTest;

constexpr const char* kOfflineText = "对不起，只有在线的情况下才能运行此功能！";

// Records the request records the report builds, before the dispatcher takes them.
class RecordingBlockReport : public CGridBlockReport {
public:
    AskPacket MakeQuoteRequest(const std::vector<StockUserInfo*>* stocks, BYTE serial) override {
        built.push_back(CGridBlockReport::MakeQuoteRequest(stocks, serial));
        return built.back();
    }
    std::vector<AskPacket> built;
};

class BlockReportDemoTest : public ReportDemoTest<RecordingBlockReport> {
protected:
    void SetUp() override {
        ReportDemoTest::SetUp();
        clock = std::make_unique<platform::testing::FakeClock>(2026, 3, 2, 10, 0, 0);
        ASSERT_EQ(1, BuildBlockIndexMarket(TRUE));
        AnalysisPageHooks& hooks = GetAnalysisPageHooks();
        services.Fill(hooks.openProgress, [this](const CString& caption) {
            progressOpen = true;
            captions.push_back(caption);
        });
        // The block report's own progress window stands in for the analyses' one.
        services.Keep(hooks.showProgress.StandIn([this](const CString& text, float) {
            if (progressOpen)
                progress.push_back(text);
        }));
        services.Keep(hooks.closeProgress.StandIn([this] {
            progressOpen = false;
            ++progressClosed;
        }));
        services.Fill(hooks.quoteConnected, [this] { return online; });
        std::remove(static_cast<const char*>(CGridBlockReport::DefaultStorePath()));
    }
    void TearDown() override {
        CloseReport();
        frame->grid = nullptr;
        GetBlockReportCache().ClearBlocks();
        GetBlockReportCache().ClearQuotes();
        clock.reset();
        ReportDemoTest::TearDown();
    }

    // The report as the analysis host makes it, then opened with the report kind.
    void OpenReport(WPARAM kind = kHotBlocksCommand) {
        PlaceNewReport();
        TableUpdateParam columns;
        report->ApplyTableUpdate(&columns);
        Reopen(kind);
    }
    // The kind sent by the page frame as a start; served until the block lists arrived and the
    // report asked for quotes or showed its rows.
    void Reopen(WPARAM kind) {
        sentBefore = RequestsOfType(frame->containers, CGridBlockReport::kQuoteRequestType).size();
        report->SendMessage(messages::CompileDataMessage(), kind, -1);
        Serve([this] { return !report->UpdateRunning() && !GetBlockReportCache().blocks.empty(); });
        platform::testing::RunUntilIdle();
    }
    // Serves the thread's messages, those the workers send included, until the condition holds; the
    // clock is a fake one, so the pauses between are real ones.
    static void Serve(const std::function<bool()>& done) {
        while (!done()) {
            platform::testing::RunUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    size_t QuoteRequestsSince() {
        return RequestsOfType(frame->containers, CGridBlockReport::kQuoteRequestType).size() - sentBefore;
    }
    // The last quote request answered as the demo server answers it, as one whole packet.
    void AnswerQuotes() {
        const auto requests = RequestsOfType(frame->containers, CGridBlockReport::kQuoteRequestType);
        ASSERT_FALSE(requests.empty());
        const DemoLiveWalk walk(model);
        answer = DemoBlockQuoteAnswer(model, walk, requests.back().data(), requests.back().size());
        ASSERT_FALSE(answer.empty());
        Deliver(answer, kCommDataWholePacket);
    }
    void Deliver(const std::string& bytes, DWORD kind) {
        CommNotifyRecord record{};
        record.dwSize = kCommNotifyRecordSize;
        record.dwType = kCommNotifyData;
        record.dwDataKind = kind;
        record.dwDataLength = static_cast<DWORD>(bytes.size());
        record.dwSecondLength = static_cast<DWORD>(bytes.size());
        record.pData = bytes.data();
        report->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
    }
    // Served until the block run the page frame started has ended.
    void FinishRun() {
        Serve([this] { return !frame->started.empty() && !report->IsRunning() && !CFormulaCalc::IsRunning(); });
        platform::testing::RunUntilIdle();
    }
    void RunFresh() {
        OpenReport();
        AnswerQuotes();
        FinishRun();
    }
    std::vector<CString> RowNames() {
        std::vector<CString> names;
        for (StockUserInfo* stock : Rows())
            names.push_back(stock->GetName());
        return names;
    }
    std::vector<StockUserInfo*> Rows() { return GridRowInstruments(*report); }
    const ZovDataItem* Item(StockUserInfo* block, const char* caption) {
        const ZovOneRowData* data = report->GetRowData(block);
        const int id = report->FindColumnIdByCaption(caption);
        return data != nullptr && id >= 0 ? data->GetItem(id) : nullptr;
    }
    // The column whose header reads the caption, or -1.
    int ColumnOf(const char* caption) {
        for (int c = 0; c < report->GetColumnCount(); ++c)
            if (report->GetItemText(0, c) == caption)
                return c;
        return -1;
    }
    bool BoxShown(const char* text) {
        for (const auto& request : modals.Requests())
            if (request.text == text)
                return true;
        return false;
    }

    std::unique_ptr<platform::testing::FakeClock> clock;
    platform::testing::ModalAnswers modals;
    std::vector<CString> captions;
    bool progressOpen = false;
    bool online = true;
    size_t sentBefore = 0;
    std::string answer;
    ServiceSet services;
};

TEST_F(BlockReportDemoTest, OpeningAsksMemberQuotesOnceAndShowsEachBlockWorkedFromThem) {
    OpenReport();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(CString("正在刷新板块数据..."), captions.front());

    // One request of every member once: 36 + 8n bytes.
    const auto requests = RequestsOfType(frame->containers, CGridBlockReport::kQuoteRequestType);
    ASSERT_EQ(1u, requests.size());
    const std::vector<DemoBlock> blocks = DemoSystemBlocks(model);
    std::set<int> union_;
    for (const DemoBlock& block : blocks)
        union_.insert(block.members.begin(), block.members.end());
    const size_t n = union_.size();
    ASSERT_EQ(36 + 8 * n, requests[0].size());
    std::set<std::string> codes;
    for (size_t i = 0; i < n; ++i)
        codes.insert(std::string(reinterpret_cast<const char*>(requests[0].data()) + 32 + 8 * i, 8));
    EXPECT_EQ(n, codes.size()) << "no member is asked for twice";
    // As built: channel 1, n + 2 units after the head, the sub-head, the codes, four zero bytes.
    ASSERT_EQ(1u, report->built.size());
    const AskPacket& built = report->built[0];
    ASSERT_EQ(36 + 8 * n, built.size());
    AskDataHead head;
    std::memcpy(&head, built.data(), sizeof head);
    EXPECT_EQ(1, head.GetChannel());
    EXPECT_EQ(static_cast<SHORT>(n + 2), head.count);
    EXPECT_EQ(report->GetRequesterToken(), head.key);
    LONG subHead[2];
    WORD fields[2];
    std::memcpy(subHead, built.data() + 20, sizeof subHead);
    std::memcpy(fields, built.data() + 28, sizeof fields);
    EXPECT_EQ(57, subHead[0]);
    EXPECT_EQ(0, subHead[1]);
    EXPECT_EQ(0x0800, fields[0]);
    EXPECT_EQ(n, fields[1]);
    EXPECT_EQ(0, std::memcmp(built.data() + 32, requests[0].data() + 32, 8 * n));
    EXPECT_EQ(std::string(4, '\0'), std::string(reinterpret_cast<const char*>(built.data()) + 32 + 8 * n, 4));
    EXPECT_TRUE(report->AwaitingQuotes());

    AnswerQuotes();
    FinishRun();
    EXPECT_EQ(kCalcJobBlockReport, report->Job().flags);

    // "TextHq.dat": one line per answered entry.
    CFile text;
    ASSERT_TRUE(text.Open(GetUserPath(4, 0) + "TextHq.dat", CFile::modeRead | CFile::typeBinary));
    std::string bytes(static_cast<size_t>(text.GetLength()), '\0');
    text.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    size_t lines = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(n, lines);
    EXPECT_EQ(0u, bytes.find("代码:")) << bytes.substr(0, 40);

    // Each demo block is a row; its change is the mean of its members' changes from the open.
    const DemoLiveWalk walk(model);
    for (const DemoBlock& block : blocks) {
        StockUserInfo* row = FindBlockStock(block.name.c_str(), SearchByName);
        ASSERT_NE(nullptr, row) << block.name;
        const std::vector<StockUserInfo*> rows = Rows();
        EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), row)) << block.name;
        double sum = 0;
        std::set<std::string> memberNames;
        for (int member : block.members) {
            sum += (walk.Price(member) - walk.Open(member)) * 100.0 / walk.Open(member);
            memberNames.insert(model.Instruments()[static_cast<size_t>(member)].name);
        }
        const ZovDataItem* change = Item(row, "涨幅(%)");
        ASSERT_NE(nullptr, change) << block.name;
        EXPECT_NEAR(sum / static_cast<double>(block.members.size()), change->GetNumber(), 0.01) << block.name;
        const ZovDataItem* count = Item(row, "股票数");
        ASSERT_NE(nullptr, count);
        EXPECT_EQ(static_cast<double>(block.members.size()), count->GetNumber());
        const ZovDataItem* leader = Item(row, "领涨股票");
        // A block none of whose members rose has no leader.
        if (leader != nullptr) {
            EXPECT_EQ(1u, memberNames.count(static_cast<const char*>(leader->text))) << block.name;
        }
    }
    EXPECT_TRUE(CFile().Open(CGridBlockReport::DefaultStorePath(), CFile::modeRead));
    EXPECT_GT(InkInCell(*report, 1, ColumnOf("涨幅(%)")), 0);
}

TEST_F(BlockReportDemoTest, ASavedResultIsShownWithinTheHourAndOfflineAndRecomputingAsksAgain) {
    RunFresh();
    const std::vector<CString> computed = RowNames();
    ASSERT_FALSE(computed.empty());

    // 10:40: the file is fresh; shown without asking.
    clock->SetLocal(2026, 3, 2, 10, 40, 0);
    OpenReport();
    EXPECT_EQ(0u, QuoteRequestsSince());
    EXPECT_EQ(computed.size(), RowNames().size());

    // "重新计算" asks again.
    Reopen(kTradingSystemRatingCommand);
    EXPECT_EQ(1u, QuoteRequestsSince());

    // 11:05 offline: not fresh, but offline the file is shown; recomputing offline says so first.
    clock->SetLocal(2026, 3, 2, 11, 5, 0);
    online = false;
    OpenReport();
    EXPECT_EQ(0u, QuoteRequestsSince());
    EXPECT_EQ(computed.size(), RowNames().size());
    EXPECT_FALSE(BoxShown(kOfflineText));
    Reopen(kTradingSystemRatingCommand);
    EXPECT_EQ(0u, QuoteRequestsSince());
    EXPECT_TRUE(BoxShown(kOfflineText));
    EXPECT_EQ(computed.size(), RowNames().size());
}

TEST_F(BlockReportDemoTest, TheChosenGroupShowsOnlyItsBlocksAndTheLeaderOpensThroughThePageFrame) {
    RunFresh();
    const auto groups = DemoBlockGroups();
    CString wanted = groups[1].second.empty() ? CString() : CString(groups[1].first.c_str());
    ServiceHandle groupChooser =
        CGridBlockReport::GroupChooser.Fill([&wanted](const CStringArray& names, CString& chosen) {
            bool offered = false;
            for (INT_PTR i = 0; i < names.GetSize(); ++i)
                offered = offered || names[i] == wanted;
            chosen = wanted;
            return offered;
        });
    ASSERT_EQ(1, report->EditSettings(kReportChoiceCommand));
    platform::testing::RunUntilIdle();
    std::set<std::string> shown;
    for (const CString& name : RowNames())
        shown.insert(static_cast<const char*>(name));
    EXPECT_EQ(std::set<std::string>(groups[1].second.begin(), groups[1].second.end()), shown);

    wanted = CGridBlockReport::kAllBlocksChoice;
    ASSERT_EQ(1, report->EditSettings(kReportChoiceCommand));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(CString(kAllSystemBlocksGroup), report->CurrentGroup());
    EXPECT_GE(RowNames().size(), DemoSystemBlocks(model).size());
    groupChooser.Reset();

    // The focus row's leader opens by its code.
    const int leaderColumn = ColumnOf("领涨股票");
    int row = -1;
    for (int r = 1; r < report->GetRowCount() && row < 0; ++r)
        if (!report->GetItemText(r, leaderColumn).IsEmpty())
            row = r;
    ASSERT_GE(row, 1);
    report->SetFocusCell(row, leaderColumn);
    const CString leader = report->GetItemText(row, leaderColumn);
    EXPECT_EQ(1, report->EditSettings(kReportLeadersCommand));
    ASSERT_EQ(1u, frame->dragged.size());
    EXPECT_EQ(WPARAM{0x1000}, frame->dragged[0].first);
    StockUserInfo* opened = GetStockUserInfo(&frame->dragged[0].second.code, FALSE);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(leader, opened->GetName());
}

TEST_F(BlockReportDemoTest, OnlyTheReportsWholeAnswerIsTakenAndTheTimeoutTellsOfTheConnection) {
    const auto posted = [this] {
        return std::count(frame->requests.begin(), frame->requests.end(), kHotBlocksCommand);
    };
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "online at the timeout" : "offline at the timeout");
        online = true;
        OpenReport(kTradingSystemRatingCommand);
        const auto requests = RequestsOfType(frame->containers, CGridBlockReport::kQuoteRequestType);
        ASSERT_FALSE(requests.empty());
        const DemoLiveWalk walk(model);
        const std::string whole = DemoBlockQuoteAnswer(model, walk, requests.back().data(), requests.back().size());
        std::string others = whole;
        others[4] = static_cast<char>(others[4] ^ 0x5A);
        const long before = posted();

        // Another requester's answer and a part of the report's own are not taken.
        Deliver(others, kCommDataWholePacket);
        Deliver(whole.substr(0, 40), kCommDataPartial);
        platform::testing::RunUntilIdle();
        EXPECT_TRUE(report->AwaitingQuotes());

        online = connected;
        clock->Advance(CGridBlockReport::kAnswerWaitMs + 1);
        platform::testing::RunUntilIdle();
        EXPECT_TRUE(BoxShown(connected ? "对不起，网络等待超时。请检查网络连接状态！"
                                       : "对不起，与服务器的连接断开。请连接成功后再使用本功能！"));
        EXPECT_TRUE(report->AwaitingQuotes());

        // Still taken after the message.
        Deliver(whole, kCommDataWholePacket);
        EXPECT_FALSE(report->AwaitingQuotes());
        FinishRun();
        EXPECT_EQ(before + 1, posted());

        // A whole answer while none is awaited only closes the progress dialog.
        const int closed = progressClosed;
        progressOpen = true;
        Deliver(whole, kCommDataWholePacket);
        platform::testing::RunUntilIdle();
        EXPECT_EQ(closed + 1, progressClosed);
        EXPECT_EQ(before + 1, posted());
        frame->started.clear();
    }
}

TEST_F(BlockReportDemoTest, APartOfTheReportsOwnAnswerRestartsTheWait) {
    const char* const timeout = "对不起，网络等待超时。请检查网络连接状态！";
    online = true;
    OpenReport(kTradingSystemRatingCommand);
    const auto requests = RequestsOfType(frame->containers, CGridBlockReport::kQuoteRequestType);
    ASSERT_FALSE(requests.empty());
    const DemoLiveWalk walk(model);
    const std::string whole =
        DemoBlockQuoteAnswer(model, walk, requests.back().data(), requests.back().size());
    clock->Advance(CGridBlockReport::kAnswerWaitMs - 10);
    platform::testing::RunUntilIdle();
    Deliver(whole.substr(0, 40), kCommDataPartial);
    clock->Advance(20);
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(BoxShown(timeout)) << "the wait starts again with each part";
    clock->Advance(CGridBlockReport::kAnswerWaitMs);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(BoxShown(timeout));
    Deliver(whole, kCommDataWholePacket);
    EXPECT_FALSE(report->AwaitingQuotes());
    FinishRun();
}

} // namespace
