// A page the user comes back to from another, through the layout menu of the started program over
// the demo market's store: the page does not show what it showed when the user left it. A K-line of a
// comprehensive layout starts again from the newest bars; a floating board whose stored charts were
// changed meanwhile shows the new ones.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/grid/board_settings.h"
#include "lmr/grid/view_suspension_page.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/bar_records.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"

#include "platform/testing/modal_answer.h"

#include <cstring>
#include <string>

namespace {

using platform::ModalKind;
using runners_testing::ShownKLine;

class PageBroughtBackRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The shown page saved as a layout of the name, named in the page dialog as a user names it.
    void SaveLayoutAs(const std::string& name) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [name](HWND dialog) {
                platform::testing::TypeText(name);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CZovDlgNewPage::kTemplateId);
        Command(kSaveLayoutAsCommand);
    }
    // The instrument of the K-line of the layout's frame.
    static CodeInfo ShownKLineStockOf(const char* layout) {
        CUOChildFrame* frame = CUOChildFrame::FindFrameByPageName(layout);
        auto* chart = frame != nullptr && frame->GetCurrentPage() != nullptr
                          ? dynamic_cast<CCutTechAnalysis*>(frame->GetCurrentPage()->GetCurrentCut())
                          : nullptr;
        return chart != nullptr && chart->GetStock() != nullptr ? chart->GetStock()->code : CodeInfo{};
    }
    // The market moved on: the store holds one more day of the instrument, a day after its last.
    // Its date, or 0 when the store has no day of it.
    static DWORD AppendDayBar(const CodeInfo& code) {
        const CString path = BuildLocalPath(&code, kPeriodDay, kPathRead, CString(), nullptr);
        CFile file;
        if (!file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone) ||
            file.GetLength() < sizeof(StockDay))
            return 0;
        StockDay last{};
        file.Seek(-static_cast<LONGLONG>(sizeof(StockDay)), CFile::end);
        if (file.Read(&last, sizeof(last)) != sizeof(last))
            return 0;
        CTime day(static_cast<int>(last.date / 10000), static_cast<int>(last.date / 100 % 100),
                  static_cast<int>(last.date % 100), 12, 0, 0);
        day += CTimeSpan(1, 0, 0, 0);
        last.date = static_cast<DWORD>(day.GetYear() * 10000 + day.GetMonth() * 100 + day.GetDay());
        file.SeekToEnd();
        file.Write(&last, sizeof(last));
        return last.date;
    }
    static CString Definitions() { return GetAppPath() + "SelfDir\\页面设置.cfg"; }
};

TEST_F(PageBroughtBackRoadTest, AComprehensiveKLineBroughtBackStartsAgainFromTheNewestBars) {
    SaveLayoutAs("综合K线");
    ASSERT_NE(CUOChildFrame::FindFrameByPageName("综合K线"), nullptr);
    WriteIniString("综合K线", "快键", "ZH", Definitions());
    ASSERT_TRUE(runners_testing::RunUntilKLineBars(0));

    OpenLayoutFromMenu("拆分演示");
    ASSERT_EQ(CUOChildFrame::FindFrameByPageName("拆分演示"), GetActiveChildFrame());
    const DWORD newDay = AppendDayBar(ShownKLineStockOf("综合K线"));
    ASSERT_NE(newDay, 0u);
    OpenLayoutFromMenu("综合K线");
    ASSERT_EQ(CUOChildFrame::FindFrameByPageName("综合K线"), GetActiveChildFrame());
    ASSERT_NE(ShownKLine(), nullptr);
    const auto newestDay = [] {
        const OverlayStockData* bars = ShownKLine()->m_pMainData;
        return bars != nullptr && bars->GetCount() > 0 ? bars->GetBar(bars->GetCount() - 1).date : 0u;
    };
    EXPECT_TRUE(frame_testing::RunProgramUntil([&] { return newestDay() == newDay; }))
        << "the day the store gained meanwhile is the chart's newest; it shows " << newestDay();
}

TEST_F(PageBroughtBackRoadTest, AFloatingBoardBroughtBackShowsTheChartsStoredWhileItWasBehind) {
    OpenLayoutFromMenu("悬浮看盘");
    auto* board = dynamic_cast<CViewSuspensionPage*>(runners_testing::ShownPage());
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->GetBoardCharts().empty());
    const MutiObjectInfo& first = *board->GetBoardCharts().front();
    StockUserInfo* other = nullptr;
    for (const char* code : {"600000", "600004", "600006"})
        if (StockUserInfo* share = runners_testing::AShareOf(0x1101, {code});
            share != nullptr && std::memcmp(&share->code, &first.code, sizeof(CodeInfo)) != 0 &&
            other == nullptr)
            other = share;
    ASSERT_NE(other, nullptr) << "a Shanghai share the board does not show first";

    OpenLayoutFromMenu("拆分演示");
    MutiObjectInfo changed;
    changed.code = other->code;
    changed.viewFlag = first.viewFlag;
    changed.index = first.index;
    WriteBoardChart(BoardSettingsFile(), changed);
    OpenLayoutFromMenu("悬浮看盘");
    ASSERT_EQ(CUOChildFrame::FindFrameByPageName("悬浮看盘"), GetActiveChildFrame());
    ASSERT_FALSE(board->GetBoardCharts().empty());
    EXPECT_EQ(std::string(board->GetBoardCharts().front()->code.code, 6), std::string(other->code.code, 6));
    ASSERT_FALSE(board->GetBoardStocks().empty());
    ASSERT_NE(board->GetBoardStocks().front(), nullptr);
    EXPECT_EQ(std::string(board->GetBoardStocks().front()->code.code, 6), std::string(other->code.code, 6))
        << "and asks for its instrument";
}

} // namespace
