// The large-order list over the demo market: the request of the band and market, the demo server's
// answer listed in time order, pushed trades added, and the bounds of what is listed.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/dlg_mass_data.h"
#include "lmr/analysis/dlg_mass_setting.h"
#include "lmr/analysis/grid_mass_data.h"

#include "common/config/config_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"

#include "common/config/comm_notify_test_support.h"
#include "tools/demo_market/demo_mass_trades.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using analysis_testing::AnalysisDemoTest;
using analysis_testing::AnswerBandDialog;

// Puts the grid into the demo frame as a real child window and picks the first instrument of
// market 0x1101 that is not an index. Answer and Push build raw packets, so the tests run the same
// checks and reads as server data.
class MassDataDemoTest : public AnalysisDemoTest {
protected:
    void SetUp() override {
        AnalysisDemoTest::SetUp();
        grid = std::make_unique<CGridMassData>();
        ASSERT_NE(0, grid->Create(CRect(0, 0, 500, 400), frame, 0xE902, WS_CHILD | WS_VISIBLE));
        TableUpdateParam columns;
        grid->ApplyTableUpdate(&columns);
        for (size_t i = 0; i < model.Instruments().size() && stock == nullptr; ++i)
            if (!model.Instruments()[i].isIndex && model.Instruments()[i].market == 0x1101)
                stock = Stock(model.Instruments()[i]);
        ASSERT_NE(nullptr, stock);
    }
    void TearDown() override {
        // TearDown runs even after a failed ASSERT in SetUp, so both the grid and its window may
        // be missing. The window is destroyed before its object and before the frame's fixture
        // ends.
        if (grid && grid->GetSafeHwnd() != nullptr)
            grid->DestroyWindow();
        grid.reset();
        AnalysisDemoTest::TearDown();
    }
    void Deliver(const std::string& bytes) {
        DeliverWholePacket(*grid, bytes);
    }
    // An answer to the grid of the given entries (minute, stock, price, lots, single trades).
    std::string Answer(const std::vector<std::tuple<int, StockUserInfo*, int, int, int>>& entries) {
        // The first 16 bytes come from a real request, so the type and requester token match what
        // OnAnswer expects. Making the request is forced and empties the grid's list.
        const AskPacket request = grid->MakeMassRequest(stock, 1, 1);
        std::string bytes(reinterpret_cast<const char*>(request.data()), 16);
        // Zeros fill the server's area and the count up to 148, where the entries begin.
        bytes.resize(CGridMassData::kAnswerEntriesAt, '\0');
        const DWORD count = static_cast<DWORD>(entries.size());
        std::memcpy(bytes.data() + CGridMassData::kAnswerCountAt, &count, 4);
        for (const auto& [minute, who, price, lots, trades] : entries) {
            // The fields follow MassAnswerEntry without gaps: 4 bytes of minute, 8 of code, then
            // price, lots and single trades, 24 in all.
            bytes.append(reinterpret_cast<const char*>(&minute), 4);
            bytes.append(reinterpret_cast<const char*>(&who->code), 8);
            for (int value : {price, lots, trades})
                bytes.append(reinterpret_cast<const char*>(&value), 4);
        }
        return bytes;
    }
    // Passing another secondWord makes a push with the right type at 0 but not at 4, which the
    // grid has to ignore.
    std::string Push(const std::vector<std::pair<StockUserInfo*, DWORD>>& trades, DWORD secondWord = 0x0A01) {
        std::string bytes(CGridMassData::kPushEntriesAt, '\0');
        const WORD type = 0x0A01;
        std::memcpy(bytes.data(), &type, 2);
        std::memcpy(bytes.data() + 4, &secondWord, 4);
        const SHORT count = static_cast<SHORT>(trades.size());
        std::memcpy(bytes.data() + 16, &count, 2);
        for (const auto& [who, shares] : trades) {
            std::string entry(CGridMassData::kPushEntrySize, '\0');
            // The offsets follow MassPushEntry: code at 0, two unused bytes at 8, minute at 10,
            // price at 12 and volume in shares at 16.
            std::memcpy(entry.data(), &who->code, 8);
            const SHORT minute = 5;
            const int price = who->prevClose;
            std::memcpy(entry.data() + 10, &minute, 2);
            std::memcpy(entry.data() + 12, &price, 4);
            std::memcpy(entry.data() + 16, &shares, 4);
            bytes += entry;
        }
        return bytes;
    }
    // Gives the texts of one column in list order. "(none)" marks a row without an item, which
    // differs from an item with an empty text.
    std::vector<CString> Column(WORD id) {
        std::vector<CString> texts;
        for (INT_PTR i = 0; i < grid->GetCodeList().GetSize(); ++i) {
            StockUserInfo* row = grid->GetCodeList()[i];
            const ZovOneRowData* data = row != nullptr ? grid->GetRowData(row) : nullptr;
            const ZovDataItem* item = data != nullptr ? data->GetItem(id) : nullptr;
            // The header's places in the code list are null and are skipped.
            if (row != nullptr)
                texts.push_back(item != nullptr ? item->text : CString("(none)"));
        }
        return texts;
    }

    std::unique_ptr<CGridMassData> grid;
    StockUserInfo* stock = nullptr;
};

TEST_F(MassDataDemoTest, TheRequestCarriesTheBandAndAsksTheSameMarketOnlyWhenForced) {
    StockUserInfo kinds[3];
    const WORD markets[3] = {0x1101, 0x1103, 0x1202};
    // The markets expected in the packet: 0x1103 has kind 3 and goes out as kind 1, while the
    // other two stay as they are.
    const WORD sent[3] = {0x1101, 0x1101, 0x1202};
    for (int i = 0; i < 3; ++i) {
        kinds[i].CopyFrom(stock);
        kinds[i].code.market = markets[i];
        const AskPacket packet = grid->MakeMassRequest(&kinds[i], 3, 1);
        ASSERT_EQ(size_t{CGridMassData::kRequestSize}, packet.size());
        AskDataHead head;
        std::memcpy(&head, packet.data(), sizeof head);
        EXPECT_EQ(CGridMassData::kMassRequestType, head.type);
        EXPECT_EQ(18, head.count);
        MassSettings payload;
        // The settings follow the 20 bytes of the head.
        std::memcpy(&payload, packet.data() + 20, sizeof payload);
        EXPECT_EQ(sent[i], payload.marketWord) << std::hex << markets[i];
        EXPECT_EQ(markets[i], grid->Settings().marketWord) << "the grid keeps the market as it is";
        EXPECT_EQ(4, payload.lowerBound);
        EXPECT_EQ(8, payload.upperBound);
        // Head and settings end at 20 + 138 = 158; the last 6 of the 164 bytes stay zero.
        EXPECT_EQ(std::string(6, '\0'), std::string(reinterpret_cast<const char*>(packet.data()) + 158, 6));
        // The same market again: only when forced.
        EXPECT_TRUE(grid->MakeMassRequest(&kinds[i], 4, 0).empty());
        // Force counts as set for 2 as well as for 1.
        EXPECT_FALSE(grid->MakeMassRequest(&kinds[i], 5, 2).empty());
    }
    // A lower bound of 0 stops even a forced request.
    grid->SetBand(0, 8);
    EXPECT_TRUE(grid->MakeMassRequest(stock, 6, 1).empty()) << "no band, no request";
}

TEST_F(MassDataDemoTest, TheDemoServersTradesAreListedInTimeOrderAndPushesAddTheirs) {
    // A band the demo's trades of the day fall into, from their own sizes.
    const std::vector<DemoTrade> day = DemoDayTrades(model, stock->code.market);
    ASSERT_FALSE(day.empty());
    int largest = 0;
    for (const DemoTrade& trade : day)
        largest = std::max(largest, trade.lots);
    // The band is the hundred that holds the largest trade: 1234 lots would give 12..13, which
    // keeps 1200 to 1299. The lower bound is held at 1 or more, because with 0 no request would be
    // made.
    const SHORT lower = static_cast<SHORT>(std::max(1, largest / 100));
    const SHORT upper = static_cast<SHORT>(largest / 100 + 1);
    // SetBand takes the band unchecked, so it may lie below the 4 that IsValidBand demands.
    grid->SetBand(lower, upper);
    const AskPacket request = grid->MakeMassRequest(stock, NextAskSerial(1), 1);
    const std::string answer = DemoMassTradesAnswer(model, request.data(), request.size());
    Deliver(answer);

    std::vector<CString> expected;
    // Repeats the grid's rule, lower included and upper excluded. The day's order is kept, so
    // comparing the names also checks the order of the rows.
    for (const DemoTrade& trade : day)
        if (trade.lots >= lower * 100 && trade.lots < upper * 100)
            expected.push_back(model.Instruments()[static_cast<size_t>(trade.instrument)].name.c_str());
    ASSERT_FALSE(expected.empty());
    std::vector<CString> names;
    for (StockUserInfo* row : GridRowInstruments(*grid))
        names.push_back(row->GetName());
    EXPECT_EQ(expected, names);
    const std::vector<CString> times = Column(11000);
    ASSERT_EQ(expected.size(), times.size());
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_LE(std::strcmp(times[i - 1], times[i]), 0) << "earlier trades first";

    // A pushed trade in the band is added; a real-time push of the same type word is not read.
    grid->ShowWindow(SW_SHOW);
    const int before = grid->ListedTrades();
    // lower * 10000 shares are lower * 100 lots, exactly the lowest volume the band takes.
    Deliver(Push({{stock, static_cast<DWORD>(lower) * 10000}}));
    EXPECT_EQ(before + 1, grid->ListedTrades());
    Deliver(Push({{stock, static_cast<DWORD>(lower) * 10000}}, 0));
    EXPECT_EQ(before + 1, grid->ListedTrades());
}

TEST_F(MassDataDemoTest, TheBandDecidesWhatIsListedFromAnswersAndPushes) {
    // The default band 4..8 hundreds of lots.
    Deliver(Answer({{1, stock, stock->prevClose, 400, 3}, {2, stock, stock->prevClose, 800, 3},
                    {3, stock, stock->prevClose, 399, 3}, {4, stock, stock->prevClose, 799, 0}}));
    // Of 400, 800, 399 and 799 lots, 400 and 799 are listed: the lower edge belongs to the band
    // and the upper does not.
    EXPECT_EQ(2, grid->ListedTrades());
    // Single trades are shown only from 1 to 999998.
    const struct {
        int trades;
        bool shown;
    } counts[] = {{0, false}, {1, true}, {999998, true}, {999999, false}, {-1, false}};
    for (const auto& c : counts) {
        // Each answer replaces the list, so there is one row to look at per case. The trade is
        // listed whatever its count; just the text of the count may be empty.
        Deliver(Answer({{1, stock, stock->prevClose, 500, c.trades}}));
        const std::vector<CString> shown = Column(11006);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(c.shown, !shown[0].IsEmpty()) << c.trades;
    }
    // Pushes count in shares: 40000 shares are 400 lots.
    grid->ShowWindow(SW_SHOW);
    Deliver(Answer({{1, stock, stock->prevClose, 500, 1}}));
    Deliver(Push({{stock, 40000}, {stock, 39999}, {stock, 80000}}));
    // One trade from the answer plus one from the push: 40000 shares make 400 lots, 39999 make 399
    // and 80000 make 800, so the last two miss the band.
    EXPECT_EQ(2, grid->ListedTrades());
}

// A pushed trade's volume shows in lots for stocks and as it comes for instruments counted in units.
TEST_F(MassDataDemoTest, PushedVolumesShowInLotsOrInUnitsByTheInstrument) {
    // Market 0x8100 is outside the 0x4000 group that counts in units by its market alone, so this
    // instrument takes the other path, through GetVolumeUnitOfCode.
    StockUserInfo* forex = nullptr;
    for (size_t i = 0; i < model.Instruments().size() && forex == nullptr; ++i)
        if (model.Instruments()[i].market == 0x8100)
            forex = Stock(model.Instruments()[i]);
    ASSERT_NE(nullptr, forex);
    grid->ShowWindow(SW_SHOW);
    // Both volumes pass the band check, which divides by 100 for each: 500 and 600 lie within 400
    // to 799.
    Deliver(Push({{stock, 50000}, {forex, 60000}}));
    std::vector<std::string> volumes;
    // Mid(1) drops the lead character, so just the number is compared.
    for (const CString& text : Column(10052))
        volumes.emplace_back(text.IsEmpty() ? "" : text.Mid(1).Trim().GetString());
    // Both trades carry the same minute, so the texts are sorted to keep the check independent of
    // the row order.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<std::string>{"500", "60000"}));
}

TEST_F(MassDataDemoTest, AnswersWhoseCountsDoNotFitAreNotRead) {
    std::string answer = Answer({{1, stock, stock->prevClose, 500, 1}});
    // With one entry present, 2 asks for more bytes than there are, 65536 is the first count
    // refused outright, and 0xFFFFFFFF would be -1 as a signed number.
    for (const DWORD count : {DWORD{2}, DWORD{65536}, DWORD{0xFFFFFFFF}}) {
        std::string bad = answer;
        std::memcpy(bad.data() + CGridMassData::kAnswerCountAt, &count, 4);
        Deliver(bad);
        EXPECT_EQ(0, grid->ListedTrades()) << count;
    }
    // One byte short leaves 23 bytes after 148, not enough for an entry of 24.
    Deliver(answer.substr(0, answer.size() - 1));
    EXPECT_EQ(0, grid->ListedTrades());
    std::string push = Push({{stock, 50000}});
    grid->ShowWindow(SW_SHOW);
    // The push has 18 + 20 = 38 bytes; cut to 37 it holds no whole entry, while its count still
    // says 1.
    Deliver(push.substr(0, push.size() - 1));
    EXPECT_EQ(0, grid->ListedTrades());
}

TEST_F(MassDataDemoTest, ABandIsValidFromFourToThirtyThousandAscending) {
    // The cases sit on each side of the limits 4 and 30000, and equal bounds are refused because
    // such a band would hold nothing.
    const struct {
        int lower;
        int upper;
        bool valid;
    } bands[] = {{4, 5, true}, {3, 5, false}, {4, 30001, false}, {10, 10, false}, {10, 5, false}, {4, 30000, true}};
    for (const auto& b : bands)
        EXPECT_EQ(b.valid, CGridMassData::IsValidBand(b.lower, b.upper)) << b.lower << ".." << b.upper;
}

// Types the band into the band dialog and presses OK; the dialog's answer, IDCANCEL when it stayed.
INT_PTR TypeBand(CDlgMassSetting& dialog, platform::testing::ModalAnswers& modals, const char* lower,
                 const char* upper) {
    // The answer is prepared first, because DoModal does not return until the dialog has closed.
    AnswerBandDialog(modals, lower, upper);
    return dialog.DoModal();
}

TEST_F(MassDataDemoTest, TheBandDialogTakesOnlyAValidBandAndSaysWhyNot) {
    constexpr const char* kRange = "您设置的区间不是有效区间，有效区间为：〔4 - 30000 百手〕";
    constexpr const char* kOrder = "您设置的区间不是有效区间，右区间必须大于左区间！";
    // The values beyond 16 bits must be refused before they are narrowed: 70000 would turn into
    // 4464 and 80000 into 14464, which together would look like a valid band.
    const struct {
        const char* lower;
        const char* upper;
        const char* message;
    } cases[] = {{"4", "5", nullptr},      {"3", "5", kRange},     {"4", "30001", kRange},
                 {"10", "10", kOrder},     {"10", "5", kOrder},    {"4", "70000", kRange},
                 {"70000", "80000", kRange}, {"-70000", "5", kRange}};
    for (const auto& c : cases) {
        platform::testing::ModalAnswers modals;
        // The starting band differs from the typed ones, so a refused case shows that neither
        // bound was written.
        SHORT band[2] = {7, 9};
        CDlgMassSetting dialog(band, frame);
        const INT_PTR result = TypeBand(dialog, modals, c.lower, c.upper);
        std::string shown;
        // The list of modal requests may hold more than message boxes, so the kind is checked
        // before the text is taken.
        for (const auto& request : modals.Requests())
            if (request.kind == platform::ModalKind::MessageBox)
                shown = request.text + " / " + request.caption;
        if (c.message == nullptr) {
            EXPECT_EQ(IDOK, result) << c.lower << ".." << c.upper;
            EXPECT_EQ(std::atoi(c.lower), band[0]);
            EXPECT_EQ(std::atoi(c.upper), band[1]);
            EXPECT_EQ("", shown);
        } else {
            // A refused band must not end the dialog with IDOK, and the loop's start values must
            // still stand afterwards.
            EXPECT_NE(IDOK, result) << c.lower << ".." << c.upper;
            EXPECT_EQ(std::string(c.message) + " / 错误", shown) << c.lower << ".." << c.upper;
            EXPECT_EQ(7, band[0]);
            EXPECT_EQ(9, band[1]);
        }
    }
}

TEST_F(MassDataDemoTest, ABandTakenIsStoredAndAskedForAtOnce) {
    // Takes the place of the application for this test, so the profile texts written by SaveBand
    // can be read back through it.
    StandInApp app;
    // RequestMassData takes its stock from the current page and sends nothing without one.
    SetCurrentPageCode(&stock->code);
    // Counted before the dialog, so the check below measures just the request that the new band
    // causes.
    const size_t before = RequestsOfType(frame->containers, CGridMassData::kMassRequestType).size();
    {
        platform::testing::ModalAnswers modals;
        AnswerBandDialog(modals, "10", "20");
        EXPECT_EQ(1, EditMassBand(*grid, frame));
    }
    EXPECT_EQ(10, grid->Settings().lowerBound);
    EXPECT_EQ(20, grid->Settings().upperBound);
    EXPECT_EQ(CString("10"), app.GetProfileString("UserData", "MassClassBegin", ""));
    EXPECT_EQ(CString("20"), app.GetProfileString("UserData", "MassClassEnd", ""));
    const auto requests = RequestsOfType(frame->containers, CGridMassData::kMassRequestType);
    ASSERT_EQ(before + 1, requests.size()) << "the new band is asked for, forced";
    MassSettings sent;
    std::memcpy(&sent, requests.back().data() + 20, sizeof sent);
    EXPECT_EQ(10, sent.lowerBound);
    EXPECT_EQ(20, sent.upperBound);
    // The heading speaks of lots, so the bounds 10 and 20 appear as 1000 and 2000.
    EXPECT_EQ(CString(" >= 1000手 < 2000手的大单"), MassBandHeadText(10, 20));

    // A band edited into the profile by hand is taken only when valid.
    const struct {
        const char* lower;
        const char* upper;
        SHORT taken[2];
    } stored[] = {{"10", "20", {10, 20}}, {"3", "20", {4, 8}}, {"20", "10", {4, 8}}, {"4", "30001", {4, 8}}};
    for (const auto& c : stored) {
        app.WriteProfileString("UserData", "MassClassBegin", c.lower);
        app.WriteProfileString("UserData", "MassClassEnd", c.upper);
        SHORT lower = 0;
        SHORT upper = 0;
        // A refused band is replaced as a whole: 3..20 gives 4..8, not 4..20. The zeros put in
        // beforehand show that both outputs are written.
        CGridMassData::ReadProfileBand(lower, upper);
        EXPECT_EQ(c.taken[0], lower) << c.lower << ".." << c.upper;
        EXPECT_EQ(c.taken[1], upper) << c.lower << ".." << c.upper;
    }
}

TEST_F(MassDataDemoTest, OneLargeOrderWindowAsksAtOnceAndAppliesOnlyANewValidBand) {
    StandInApp app;
    SetCurrentPageCode(&stock->code);
    // Counts the requests anew at each call, so the steps below can tell whether an action asked
    // the server.
    const auto asked = [this] { return RequestsOfType(frame->containers, CGridMassData::kMassRequestType).size(); };
    CZovBaseDialog* slot = nullptr;
    CDlgMassData* window = CDlgMassData::Open(&slot, frame);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, slot);
    // A second Open with the same variable returns the existing window, and the count below stays
    // at 1.
    EXPECT_EQ(window, CDlgMassData::Open(&slot, frame)) << "one window at a time";
    EXPECT_EQ(&window->Grid(), CWnd::FromHandlePermanent(::GetDlgItem(window->GetSafeHwnd(), CDlgMassData::kGridId)));
    EXPECT_EQ(1u, asked()) << "the window asks when it opens";
    EXPECT_EQ(4, static_cast<int>(window->GetDlgItemInt(CDlgMassSetting::kLowerEdit)));
    EXPECT_EQ(8, static_cast<int>(window->GetDlgItemInt(CDlgMassSetting::kUpperEdit)));

    // Works like a user typing both bounds and pressing the button. SendMessage returns after the
    // window has handled the click, so the results can be checked right away.
    const auto apply = [window](const char* lower, const char* upper) {
        SetDlgItemText(window->GetSafeHwnd(), CDlgMassSetting::kLowerEdit, lower);
        SetDlgItemText(window->GetSafeHwnd(), CDlgMassSetting::kUpperEdit, upper);
        window->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgMassData::kApplyButton, BN_CLICKED), 0);
    };
    // The band it shows: nothing is asked.
    apply("4", "8");
    EXPECT_EQ(1u, asked());
    // A refused band: the message, and the edits show the band again.
    {
        platform::testing::ModalAnswers modals;
        apply("10", "5");
        ASSERT_EQ(1u, modals.Requests().size());
        EXPECT_EQ("您设置的区间不是有效区间，右区间必须大于左区间！", modals.Requests()[0].text);
    }
    EXPECT_EQ(1u, asked());
    EXPECT_EQ(4, static_cast<int>(window->GetDlgItemInt(CDlgMassSetting::kLowerEdit)));
    // A new valid band: taken, stored and asked for.
    apply("4", "5");
    // The market has not changed since the window opened, so this second request shows that a new
    // band is asked for with force.
    EXPECT_EQ(2u, asked());
    EXPECT_EQ(5, window->Grid().Settings().upperBound);
    EXPECT_EQ(CString("5"), app.GetProfileString("UserData", "MassClassEnd", ""));

    // Close ends the window and empties the owner's variable.
    window->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Pending messages are run before the owner's variable is checked, so closing has been carried
    // through.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(nullptr, slot);
}

} // namespace
