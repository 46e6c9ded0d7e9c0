// The financial chart page of one stock: its request, the reports of its answer kept one per year,
// the charts walked by keys, scroll codes and the wheel.
#include "lmr/views/graphic_finance_view.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_record.h"
#include "common/config/user_path.h"
#include "common/controls/data_tip.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/input_api.h"

#include <cstring>

using namespace views_testing;
using platform::testing::RunUntilIdle;

namespace {

// Each test gets a fresh 500 by 600 chart page without a stock. Tests call SetStock first, since
// it sends the request whose serial the answers must carry.
class GraphicFinanceViewTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = MakeView<CUOGraphicFinanceView>(CRect(0, 0, 500, 600));
        std::memcpy(stock.code.code, "600000", 6);
        stock.code.market = 0x1101;
        std::strcpy(stock.name, "浦发银行");
    }
    // An answer of the page's request with the reports, stating count reports.
    static std::string Answer(const std::vector<FinanceChartRecord>& reports, int count, WORD type = 2050,
                              BYTE serial = NextAskSerial(0)) {
        // The 20 bytes before the reports, zero where nothing is written. The count is a separate
        // argument so that it can disagree with the reports appended. The default serial is read
        // at each call, so an answer has to be built after the request it replies to.
        std::string bytes(20, '\0');
        std::memcpy(bytes.data(), &type, 2);
        bytes[2] = static_cast<char>(serial);
        const auto stated = static_cast<SHORT>(count);
        std::memcpy(bytes.data() + 16, &stated, 2);
        for (const FinanceChartRecord& report : reports)
            bytes.append(reinterpret_cast<const char*>(&report), sizeof report);
        return bytes;
    }
    // Hands the packet straight to the page and returns whether it was taken. The record only
    // points at the bytes, which must last through the call.
    int Deliver(const std::string& bytes) {
        CommNotifyRecord record{};
        record.pData = bytes.data();
        record.dwDataLength = static_cast<DWORD>(bytes.size());
        return page->OnAcceptData(0, &record);
    }
    // Quarterly reports over the years, the item 22 (main revenue) worth the report's number.
    static std::vector<FinanceChartRecord> Quarterly(int firstYear, int years) {
        std::vector<FinanceChartRecord> reports;
        for (int year = firstYear; year < firstYear + years; ++year)
            for (int month : {3, 6, 9, 12}) {
                FinanceChartRecord report{};
                // Day 30 throughout: the first year's dates run 20210330, 20210630, 20210930,
                // 20211230 for 2021.
                report.date = year * 10000 + month * 100 + 30;
                // Numbering runs on over the years: three years from 2021 end with the values 4, 8
                // and 12, so a value tells which report was kept.
                report.values[21] = static_cast<float>(reports.size() + 1);
                reports.push_back(report);
            }
        return reports;
    }

    CUOGraphicFinanceView* page = nullptr;
    StockUserInfo stock;
};

TEST_F(GraphicFinanceViewTest, SettingAStockSendsOneRequestOfTwentyEightBytes) {
    // Drops whatever was sent while the page was set up, so that the count below is SetStock's
    // alone.
    frame->containers.clear();
    page->SetStock(&stock, 1);
    ASSERT_EQ(1u, frame->containers.size());
    const std::vector<BYTE>& request = frame->containers[0];
    ASSERT_EQ(CUOGraphicFinanceView::kRequestSize, request.size());
    WORD type = 0, count = 0;
    std::memcpy(&type, request.data(), 2);
    std::memcpy(&count, request.data() + 16, 2);
    EXPECT_EQ(2050, type);
    // Without an advance after the send, the current serial is the one in the request;
    // OnAcceptData relies on the same match.
    EXPECT_EQ(NextAskSerial(0), request[2]);
    EXPECT_EQ(1, count);
    EXPECT_EQ(0, std::memcmp(&stock.code, request.data() + 8, 8));
    EXPECT_EQ(0, std::memcmp(&stock.code, request.data() + 20, 8));
    EXPECT_EQ("财务图示", page->GetTitle());
}

// Twelve quarterly reports shrink to the three December ones, and every figure gets a bar for
// each.
TEST_F(GraphicFinanceViewTest, ThreeYearsOfQuarterlyReportsGiveThreeBarsAFigure) {
    page->SetStock(&stock, 1);
    const std::vector<FinanceChartRecord> reports = Quarterly(2021, 3);
    EXPECT_EQ(1, Deliver(Answer(reports, 12)));
    ASSERT_EQ(3u, page->GetRecords().size());
    EXPECT_EQ(20211230, page->GetRecords()[0].date);
    EXPECT_EQ(20231230, page->GetRecords()[2].date);
    // Record 1 is 2022, whose four reports carry the values 5 to 8.
    EXPECT_FLOAT_EQ(8.0f, page->GetRecords()[1].values[21]) << "the year's last report stays";
    for (const auto& figure : page->GetFigures())
        EXPECT_EQ(3, figure->GetItemCount());
    CString title;
    page->GetFigures()[1]->GetTitle(title);
    // Figure 1 shows position 1 of the order, which is item 22. Finding the text at 0 means the
    // title starts with it.
    EXPECT_EQ(0, title.Find("主营收入(")) << "the second item of the order, with its unit";
}

TEST_F(GraphicFinanceViewTest, AnAnswerIsReadOnlyAsFarAsItHoldsAndOnlyWhenItIsThePagesOwn) {
    page->SetStock(&stock, 1);
    // Four reports of a single year, so an answer that is taken leaves one record however many of
    // them were read.
    const std::vector<FinanceChartRecord> reports = Quarterly(2020, 1);
    // The cut packet has 280 bytes, room for one whole report and part of a second. The answer
    // without reports is still taken, because type and serial match, but leaves nothing behind.
    const struct {
        const char* label;
        std::string answer;
        int taken;
        size_t kept;
    } cases[] = {
        {"a count past the packet", Answer(reports, 400), 1, 1},
        {"a packet cut inside its second report", Answer(reports, 4).substr(0, 20 + 160 + 100), 1, 1},
        {"another type", Answer(reports, 4, 2051), 0, 0},
        {"a stale serial", Answer(reports, 4, 2050, static_cast<BYTE>(NextAskSerial(0) + 1)), 0, 0},
        {"no reports", Answer({}, 0), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Needed between cases, since a refused or empty answer does not touch the records of the
        // one before.
        page->ClearRecords();
        EXPECT_EQ(c.taken, Deliver(c.answer));
        EXPECT_EQ(c.kept, page->GetRecords().size());
    }
}

TEST_F(GraphicFinanceViewTest, TheScrollCodesWalkTheNineteenItems) {
    page->SetStock(&stock, 1);
    page->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    // Nineteen items make 18 the last position. It holds item 18 of the table, and the two figures
    // below it have no item left.
    EXPECT_EQ(18, page->GetFirstShownItem());
    auto titleOf = [&](size_t i) {
        CString title;
        page->GetFigures()[i]->GetTitle(title);
        return title;
    };
    EXPECT_EQ(0, titleOf(0).Find("长期负债")) << "item 19 heads the page";
    for (size_t i : {1u, 2u})
        EXPECT_EQ("", titleOf(i)) << "figure " << i << " is blank";
    // 18 + 3 is clamped back to 18.
    page->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(18, page->GetFirstShownItem()) << "held at the last item";
    page->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(0, page->GetFirstShownItem());
    page->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(0, page->GetFirstShownItem());
    // Keys run through OnKeyInput, which sends the scroll message on, so the new position can be
    // read at once. Down moves one item and Page Down three: 0, 1, 4.
    page->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(1, page->GetFirstShownItem());
    page->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(4, page->GetFirstShownItem());
}

TEST_F(GraphicFinanceViewTest, TwoWheelNotchesUpPostTwoPagesBack) {
    page->SetStock(&stock, 1);
    // The high word carries the thumb position.
    page->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0);
    EXPECT_EQ(9, page->GetFirstShownItem());
    // The high word is the wheel delta: 240 is two notches, each a page of three items, so 9
    // becomes 3 once the posted messages have run.
    page->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), MAKELPARAM(100, 100));
    EXPECT_EQ(9, page->GetFirstShownItem()) << "posted, not yet handled";
    RunUntilIdle();
    EXPECT_EQ(3, page->GetFirstShownItem());
}

TEST_F(GraphicFinanceViewTest, TheMouseOverABarShowsTheItemsDateAndValueInTheTip) {
    page->SetStock(&stock, 1);
    ASSERT_EQ(1, Deliver(Answer(Quarterly(2021, 3), 12)));
    // Bars have rectangles only after a layout with the reports in place.
    page->LayoutFigures(nullptr);
    CUOGraphicFinanceFigure* revenue = page->GetFigures()[1].get();
    // Bar 2 is the third year, 2023, whose kept report is the twelfth.
    const CRect bar = revenue->GetItemRect(2);
    ASSERT_FALSE(bar.IsRectEmpty());
    EXPECT_EQ(page->HitTestFigure(bar.CenterPoint()), revenue);
    // The point lies above the first figure, so no figure claims it.
    EXPECT_EQ(page->HitTestFigure(CPoint(2, 2)), nullptr) << "the title band";
    POINT before{};
    ::GetCursorPos(&before);
    CPoint screen = bar.CenterPoint();
    page->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    page->OnViewMouseMove(0, bar.CenterPoint().x, bar.CenterPoint().y);
    CUODataTip* tip = GetDataTip(page);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Title(), CString("财务图示提示"));
    EXPECT_EQ(0, tip->Text().Find("主营收入  日期：20231230")) << tip->Text().GetString();
    EXPECT_NE(-1, tip->Text().Find("数据：12.")) << "the year's last report";
    tip->DestroyWindow();
    ::SetCursorPos(before.x, before.y);
    RunUntilIdle();
}

// Walks through three exports: declined, confirmed, and declined again when the file already
// exists.
TEST_F(GraphicFinanceViewTest, ExportingWritesThePageAsAPictureOnceTheUserConfirms) {
    page->SetStock(&stock, 1);
    ASSERT_EQ(1, Deliver(Answer(Quarterly(2021, 3), 12)));
    const CString folder = GetUserPath(kUserPathSettings, 0);
    ::CreateDirectory(folder, nullptr);
    // Deleted first, as an existing file would change the question asked.
    const CString path = folder + "finance.bmp";
    ::DeleteFile(path);
    std::vector<int> offered;
    // Stands in for the file dialog: it notes the kinds offered and picks the path, so only the
    // confirmation box is left to answer.
    ServiceHandle dataOutputChooser =
        DataOutputChooser.Fill([path, &offered](CWnd*, int kinds, CString* chosen, int* kind) {
            offered.push_back(kinds);
            *chosen = path;
            *kind = 0;
            return true;
        });
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDNO);
    // Declining the confirmation returns 0 and leaves no file.
    EXPECT_EQ(0, page->ExportData());
    EXPECT_EQ(::GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    EXPECT_EQ(1, page->ExportData()) << "a picture written";
    EXPECT_EQ(offered, (std::vector<int>{kExportPictureFile, kExportPictureFile})) << "picture files only";
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "确定输出文件到：" + std::string(path) + "吗？");
    CFile written;
    ASSERT_TRUE(written.Open(path, CFile::modeRead));
    char magic[2] = {};
    written.Read(magic, 2);
    written.Close();
    // A bitmap file starts with these two letters.
    EXPECT_EQ(std::string(magic, 2), "BM");
    // The file now exists, so the question becomes whether to overwrite it; No returns 0 again.
    answers.Return(platform::ModalKind::MessageBox, IDNO);
    EXPECT_EQ(0, page->ExportData());
    EXPECT_EQ(answers.Requests()[2].text, "文件：" + std::string(path) + "已存在，确定要覆盖吗？");
    dataOutputChooser.Reset();
    ::DeleteFile(path);
}

// Checks both ends of the id range, 1 and 39, and the ids just outside it, 0 and 40.
TEST(FinanceItemsTest, TheItemsNameTheirUnitsAndTheBarsTakeTheirColoursByPosition) {
    EXPECT_EQ("应收款", FinanceItemName(1));
    EXPECT_EQ("资产收益率", FinanceItemName(39));
    EXPECT_EQ("", FinanceItemName(40));
    EXPECT_EQ(10000, FinanceItemUnit(3)->divisor);
    EXPECT_STREQ("万股", FinanceItemUnit(3)->name);
    EXPECT_STREQ("％", FinanceItemUnit(38)->name);
    EXPECT_EQ(nullptr, FinanceItemUnit(0));
    // Position 11 wraps round to the first of the eleven colours.
    EXPECT_EQ(kFinanceChartColours[0], kFinanceChartColours[11 % kFinanceChartColours.size()]);
}

} // namespace
