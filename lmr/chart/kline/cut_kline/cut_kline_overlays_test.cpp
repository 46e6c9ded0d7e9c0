// Instruments laid over the K-line pane of a demo-market day: their holders, ids, colours, dates and
// requests, the limit of three, the stored list in the user settings, and a new pane that lays the
// listed ones over its main chart again.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/kline/kline_ask.h"

#include "common/config/ini_file.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"

#include <cstring>

using namespace kline_demo;

namespace {

// Lays demo instruments over a pane and checks the holders, the requests sent through the frame,
// the message boxes and the stored list. SetUp collects four instruments other than the pane's own
// and empties the list file, so no test sees entries of another. Overlay adds one the way a user's
// choice does; Pump lets a waiting request go out and Serve has it answered, so assertions on
// requests follow the first and those on bars the second. AsksFor looks only at requests after a
// mark taken beforehand.
class KLineInstrumentOverlayTest : public KLineDemoTest {
protected:
    void SetUp() override {
        KLineDemoTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before the model is used.
        if (HasFatalFailure())
            return;
        for (const DemoInstrument& each : model.Instruments())
            if (each.market == 0x1101 && !each.isIndex && each.code != "600000" && others.size() < 4) {
                const CodeInfo other = MakeBlankPaddedCode(each.market, each.code.c_str());
                StockUserInfo* found = GetStockUserInfo(&other, FALSE);
                if (found != nullptr)
                    others.push_back(found);
            }
        // Three fill the pane to its limit and the fourth is needed to be refused.
        ASSERT_EQ(4u, others.size());
        // Opening the stream for writing truncates the file; nothing has to be written to empty
        // the list.
        std::ofstream(platform::NativePath(std::string(FlipFile())));
    }
    static CString FlipFile() { return GetUserPath(kUserPathUserSettings, 0) + "KLineFlip.ini"; }
    std::string FlipList() const { return std::string(ReadIniText("Flip", "Flip_Code", "", FlipFile())); }
    int Overlay(StockUserInfo* other) {
        return pane->AddOverlay(other, CCutTechAnalysis::kMainFigureId, "KLINE",
                                CCutTechAnalysis::kOverlayChosen, nullptr);
    }
    // The K-line requests sent for the code since the mark, by their bodies.
    std::vector<KLineAskBody> AsksFor(const CodeInfo& code, size_t mark) const {
        std::vector<KLineAskBody> bodies;
        const auto asks = pane_testing::SentKLineAsks(frame);
        for (size_t i = mark; i < asks.size(); ++i)
            if (std::memcmp(&asks[i].body.code, &code, sizeof code) == 0)
                bodies.push_back(asks[i].body);
        return bodies;
    }
    std::vector<StockUserInfo*> others;
};

TEST_F(KLineInstrumentOverlayTest, OverlaysTakeTheSmallestFreeIdsFollowTheMainDatesAndAskForTheirBars) {
    MakePane();
    const size_t mark = KLineAsks();
    // One at a time, as a user picks them: a request still waiting gives way to the next one.
    ASSERT_EQ(0, Overlay(others[0]));
    // Lets the first request leave before the second overlay is added, or the count of one ask for
    // others[0] below would not hold.
    Pump();
    ASSERT_EQ(0, Overlay(others[1]));
    ASSERT_EQ(3u, pane->m_arData.size());
    EXPECT_EQ(1, pane->m_arData[1]->GetOverlayId());
    EXPECT_EQ(2, pane->m_arData[2]->GetOverlayId());
    Pump();
    const std::vector<KLineAskBody> asked = AsksFor(others[0]->code, mark);
    ASSERT_EQ(1u, asked.size());
    // The count is either the pane's own span of at least 30 or the 80 used in its place, and the
    // offset has been folded into it.
    EXPECT_GE(asked[0].barCount, 30);
    EXPECT_EQ(0, asked[0].startOffset);
    Serve();
    // One bar per bar of the pane's own instrument, dated alike or missing.
    for (size_t h = 1; h < pane->m_arData.size(); ++h) {
        const OverlayStockData& overlay = *pane->m_arData[h];
        // Alignment gives the overlay as many entries as the main data; a date it lacks is filled
        // with a missing bar, so equal indices mean equal dates.
        ASSERT_EQ(BarCount(), overlay.GetCount());
        for (int i = 0; i < BarCount(); ++i)
            if (overlay.GetBar(i).date != kMissingBarDate) {
                ASSERT_EQ(Bar(i).date, overlay.GetBar(i).date) << i;
            }
    }
    // The overlays lie over the main chart, in its group.
    int overlaysInMainGroup = 0;
    // Figures that draw other data than the pane's own are the overlays; both must be listed by
    // group 0.
    for (CUODrawObj* object : pane->m_arFigures) {
        auto* figure = static_cast<CDrawTechKLine*>(object);
        if (figure->stockData != pane->m_pMainData)
            overlaysInMainGroup += pane->m_arGroups[0]->ContainsID(figure->GetObjectID()) ? 1 : 0;
    }
    EXPECT_EQ(2, overlaysInMainGroup);
    // After the first overlay goes, the next one takes its id again.
    for (CUODrawObj* object : pane->m_arFigures)
        if (static_cast<CDrawTechKLine*>(object)->stockData == pane->m_arData[1]) {
            // Deleting changes m_arFigures, so the loop has to be left at once.
            pane->DeleteFigure(static_cast<int>(object->GetObjectID()), 0);
            break;
        }
    ASSERT_EQ(0, Overlay(others[2]));
    // Id 2 is still taken while 1 is free again; a simple count of holders would have given 2.
    EXPECT_EQ(1, pane->m_arData.back()->GetOverlayId());
}

TEST_F(KLineInstrumentOverlayTest, AFourthOverlayAndAnInstrumentHeldAlreadyAreRefused) {
    MakePane();
    platform::testing::ModalAnswers answers;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(0, Overlay(others[static_cast<size_t>(i)])) << i;
    // The pane is full at this point too, so the silence shows that the check for an instrument
    // already held comes before the limit.
    EXPECT_EQ(-1, Overlay(others[1]));
    EXPECT_TRUE(answers.Requests().empty()) << "an instrument held already goes without a word";
    EXPECT_EQ(-1, Overlay(others[3]));
    EXPECT_TRUE(answers.Requests().empty()) << "without a main window the refusal is silent";
    CWinApp program{"测试"};
    CWnd mainWindow;
    mainWindow.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    // AddOverlay finds its message owner through the application's main window, which exists from
    // here on.
    program.m_pMainWnd = &mainWindow;
    EXPECT_EQ(-1, Overlay(others[3]));
    // Taken back before the window is destroyed, so the application does not keep a pointer to a
    // dead window.
    program.m_pMainWnd = nullptr;
    mainWindow.DestroyWindow();
    // Of the three refusals just the last one showed a box.
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("叠加提示", answers.Requests()[0].caption);
    EXPECT_EQ("超出最大叠加支数，不能再叠加！", answers.Requests()[0].text);
    EXPECT_EQ(4u, pane->m_arData.size());
}

TEST_F(KLineInstrumentOverlayTest, TheListKeepsThreeInstrumentsAndLosesOneByItsCode) {
    MakePane();
    // All four are offered, but the list is full after three and the last is ignored.
    for (StockUserInfo* other : others)
        pane->UpdateFlipList(other, 1);
    const auto entry = [](const StockUserInfo* s) {
        return std::string(s->code.code, 6) + ":" + std::to_string(static_cast<SHORT>(s->code.market));
    };
    EXPECT_EQ(entry(others[0]) + "," + entry(others[1]) + "," + entry(others[2]), FlipList());
    // The same code under another market word goes.
    StockUserInfo elsewhere = *others[1];
    elsewhere.code.market = 0x1201;
    pane->UpdateFlipList(&elsewhere, 0);
    EXPECT_EQ(entry(others[0]) + "," + entry(others[2]), FlipList());
    // No instrument and no add empties the whole list.
    pane->UpdateFlipList(nullptr, 0);
    EXPECT_EQ("", FlipList());
}

TEST_F(KLineInstrumentOverlayTest, AnInstrumentPickedForThePaneIsListedAndANewPaneLaysItOverAgain) {
    MakePane();
    PaneNotifyRecord record;
    record.kind = PaneNotifyRecord::kOverlayStock;
    record.window = view.window;
    record.data = others[0];
    // The overlay goes in through the pane's command handler instead of AddOverlay, since this
    // path also writes the list.
    pane->OnPaneCommand(static_cast<int>(CCutTechAnalysis::kMainFigureId), reinterpret_cast<LPARAM>(&record));
    ASSERT_EQ(2u, pane->m_arData.size());
    EXPECT_EQ(std::string(others[0]->code.code, 6) + ":" +
                  std::to_string(static_cast<SHORT>(others[0]->code.market)),
              FlipList());
    // A damaged list: empty parts and the pane's own code are passed over; only three entries count.
    const std::string kept = FlipList();
    // The kept entry still falls within the first three that are looked at; ZZZZZZ comes after it
    // and is not reached.
    WritePrivateProfileString("Flip", "Flip_Code", (":4353,,600000:4353," + kept + ",ZZZZZZ:1").c_str(),
                              FlipFile());
    // Builds a new pane, so the stored list is the one thing that carries the overlay over.
    MakePane();
    pane->ApplyFlipList();
    // The pane's own holder plus the one kept entry.
    ASSERT_EQ(2u, pane->m_arData.size());
    EXPECT_EQ(0, std::memcmp(&others[0]->code, &pane->m_arData[1]->GetCode(), sizeof(CodeInfo)));
    EXPECT_EQ(0, pane->m_bFlipLoading);
}

TEST_F(KLineInstrumentOverlayTest, TheFirstOverlayShowsTheMainChartAsKLinesAndAZoomedScaleRefusesOne) {
    MakePane();
    pane->SetMainChartType("CLOSE", &view);
    ASSERT_EQ(std::string("CLOSE"), pane->m_strMainChartType.GetString());
    ASSERT_EQ(0, Overlay(others[0]));
    EXPECT_EQ(std::string("KLINE"), pane->m_strMainChartType.GetString());
    // Set back to CLOSE so that the second overlay could be seen to change it; with two holders
    // present it does not.
    pane->SetMainChartType("CLOSE", &view);
    ASSERT_EQ(0, Overlay(others[1]));
    EXPECT_EQ(std::string("CLOSE"), pane->m_strMainChartType.GetString()) << "later overlays leave it";

    platform::testing::ModalAnswers answers;
    // One limit other than zero is enough for the scale to count as zoomed; fixedMin stays 0.
    Main()->fixedMax = 12000;
    pane->m_bOverlayInZoom = 0;
    EXPECT_EQ(-1, Overlay(others[2]));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("Y轴缩放状态下不能进行叠加!", answers.Requests()[0].text);
    pane->m_bOverlayInZoom = 1;
    EXPECT_EQ(0, Overlay(others[2])) << "while the stored list is laid over again";
}

} // namespace
