#include "formix/analysis/dlg_block_analysis.h"

#include "formix/analysis/block_group_test_support.h"
#include "formix/analysis/block_item_formula_source.h"
#include "formix/analysis/dlg_add_project_to_block.h"
#include "formix/tree/library_host_window.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

// One recorded message. The name is filled for drag-data messages alone and copied on arrival, so
// a check made later does not depend on the sender's struct.
struct Call {
    UINT message;
    WPARAM code;
    LPARAM argument;
    std::string name;
};

// The program: lends two block groups, fills the second on request, and remembers what it was told.
struct BlockHost {
    std::vector<Call> calls;
    BlockTypeList groups;
    HWND client = nullptr;
    // Must be set before a tab other than 0 is requested, since calling an empty std::function
    // throws.
    std::function<void(int tab)> fillSecond;

    // The window procedure is a plain callback with no object of its own, so it finds the host
    // through this static pointer. The fixture sets it in SetUp and clears it in TearDown; while
    // it is null, messages fall through to DefWindowProc.
    static BlockHost*& Current() {
        static BlockHost* host = nullptr;
        return host;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        BlockHost* host = Current();
        if (!host ||
            (message != messages::CompileDataMessage() && message != messages::CompileDragDataMessage()))
            return DefWindowProc(hwnd, message, wParam, lParam);
        Call call{message, wParam, lParam, {}};
        if (message == messages::CompileDragDataMessage())
            call.name = reinterpret_cast<const PageOpenParam*>(lParam)->name;
        host->calls.push_back(call);
        // Registration has to come before the first table request, because the replies below go to
        // the handle stored here.
        if (message == messages::CompileDataMessage() && wParam == compile_code::RegisterBlockReport)
            host->client = reinterpret_cast<CWnd*>(lParam)->GetSafeHwnd();
        // An argument of 0 asks for the groups and is answered with code 0 and the array. Another
        // value is a tab index: its blocks are filled in first, then code 2 announces them. Tab 0
        // cannot be asked for this way, so its blocks must already be there when the groups
        // arrive.
        if (message == messages::CompileDataMessage() && wParam == compile_code::BlockTable) {
            if (lParam == 0) {
                ::SendMessage(host->client, messages::CompileDataMessage(), 0,
                              reinterpret_cast<LPARAM>(&host->groups));
            } else {
                host->fillSecond(static_cast<int>(lParam));
                ::SendMessage(host->client, messages::CompileDataMessage(), 2, lParam);
            }
        }
        return 0;
    }
    // Leaves out drag-data messages, whose code has another meaning; checks on those read calls
    // directly.
    std::vector<WPARAM> Codes() const {
        std::vector<WPARAM> codes;
        for (const Call& call : calls)
            if (call.message == messages::CompileDataMessage())
                codes.push_back(call.code);
        return codes;
    }
};

// Answers the item dialog's formula choice at once with MA and keeps the prompt, so no chooser has
// to be driven.
struct ChosenFormula : BlockItemFormulaSource {
    BOOL MakeNewIndicator(CString&) override { return FALSE; }
    BOOL ChooseFormula(LPCSTR prompt, CString& name) override {
        asked = prompt;
        name = "MA";
        return TRUE;
    }
    std::string asked;
};

class BlockAnalysisWindowTest : public platform::testing::WindowTest,
                                protected block_testing::BlockGroupRecords {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        hostWindow = platform::testing::CreateHiddenLoggingWindow("BlockHostTest", BlockHost::Proc);
        BlockHost::Current() = &host;
        SetLibraryHostWindow(hostWindow);
        SetBlockItemFormulaSource(&source);
        // The stocks get indices 0, 1 and 2 in this order; Block and Results refer to them by
        // these numbers.
        for (const char* code : {"600000", "600001", "600002"})
            Stock(0x1101, code);
        all.name = "所有板块";
        Block(all, "银行", {0, 1});
        Block(all, "钢铁", {2});
        Block(all, "空", {});
        other.name = "地区";
        host.groups.Add(&all);
        host.groups.Add(&other);
        // The second group starts without blocks. Each run adds the block again, so a repeated
        // request would show up as a second row.
        host.fillSecond = [this](int) { Block(other, "上海", {0}); };
    }
    void TearDown() override {
        // The window goes first, while the host window, the hooks and the groups it uses still
        // exist.
        window.reset();
        SetBlockItemFormulaSource(nullptr);
        SetLibraryHostWindow(nullptr);
        BlockHost::Current() = nullptr;
        DestroyWindow(hostWindow);
        WindowTest::TearDown();
    }
    // Members are indices into stocks, so the stocks must be made before the blocks.
    void Block(BlockTypeInfo& group, const char* name, std::vector<int> members) {
        std::vector<StockUserInfo*> chosen;
        for (int m : members)
            chosen.push_back(stocks[m].get());
        AddBlock(group, name, chosen);
    }
    // The program's results for the group's stocks: one value per item, and no weight.
    void Results(BlockTypeInfo& group, const std::vector<double>& values) {
        // Goes over the whole stock list, whatever blocks the stocks are in, so values needs an
        // entry for each stock, in the same order.
        for (size_t i = 0; i < stocks.size(); ++i)
            AddResult(group, stocks[i].get(), {values[i]}, 0);
    }
    void Open() {
        window = std::make_unique<CDlgBlockAnalysis>(nullptr);
        window->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    std::vector<std::string> Column(int column) {
        return platform::testing::ColumnTexts(window->List(), column);
    }
    void Notify(UINT code, int item, int subItem) {
        platform::testing::SendItemActivate(*window, window->List(), code, item, subItem);
    }
    // Fills the item dialog as a user does: the name typed, the indicator chosen, then OK.
    static void FillItemDialog(HWND h, const char* name) {
        ::SetDlgItemText(h, CDlgAddProjectToBlock::kNameEdit, name);
        // The formula source answers inside this click, so the formula is set by the time OK is
        // pressed.
        platform::testing::Click(::GetDlgItem(h, CDlgAddProjectToBlock::kChooseButton), {3, 3});
        RunUntilIdle();
        platform::testing::Click(::GetDlgItem(h, IDOK), {3, 3});
        RunUntilIdle();
    }
    void AddItem(const char* name) {
        ModalAnswers modal;
        // The answer is registered before the click, because the click opens a modal dialog that
        // must find it waiting.
        modal.Act(
            ModalKind::Dialog, [&](HWND h) { FillItemDialog(h, name); }, IDCANCEL,
            CDlgAddProjectToBlock::kTemplate);
        platform::testing::Click(window->GetDlgItem(CDlgBlockAnalysis::kAddButton)->GetSafeHwnd(), {3, 3});
        RunUntilIdle();
    }

    // Right-clicks the list's header over the column and chooses the command from its menu.
    void ChooseFromHeader(int column, UINT command, ModalAnswers& modal) {
        CHeaderCtrl* header = window->List().GetHeaderCtrl();
        // In a helper, an ASSERT leaves just the helper; the calling test carries on after it.
        ASSERT_NE(header, nullptr);
        CRect rect;
        ASSERT_TRUE(header->GetItemRect(column, &rect));
        // Each click lands a little further right, so two of them never make a double click.
        CPoint screen(rect.left + 8 * ++m_headerClicks, rect.CenterPoint().y);
        // The header reports item rectangles in its own client coordinates, while injected mouse
        // input takes screen coordinates.
        header->ClientToScreen(&screen);
        modal.Return(ModalKind::Menu, command);
        platform::InjectMouse(WM_MOUSEMOVE, screen);
        platform::InjectMouse(WM_RBUTTONDOWN, screen);
        platform::InjectMouse(WM_RBUTTONUP, screen);
        RunUntilIdle();
    }
    // Counts the header clicks of one test: the first lands 8 pixels from the column's left edge,
    // the second 16, the third 24.
    int m_headerClicks = 0;

    BlockHost host;
    HWND hostWindow = nullptr;
    ChosenFormula source;
    BlockTypeInfo all;
    BlockTypeInfo other;
    std::unique_ptr<CDlgBlockAnalysis> window;
};

// Follows one item from creation to the file written on closing. The steps build on each other:
// the sort left by one decides which block the next finds in row 1.
TEST_F(BlockAnalysisWindowTest, AnItemIsAddedCalculatedSortedAndKeptInItsFile) {
    Open();
    // One table request is enough, as the first group's blocks come along with the groups.
    EXPECT_EQ(host.Codes(),
              (std::vector<WPARAM>{compile_code::RegisterBlockReport, compile_code::BlockTable}));
    EXPECT_EQ(window->Tabs().GetItemCount(), 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"银行", "钢铁", "空"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"2", "1", "0"}));

    AddItem("均值");
    EXPECT_EQ(source.asked, "选择指标!");
    // Names and counts take columns 0 and 1, so the first item is column 2.
    ASSERT_EQ(window->Columns().size(), 3u);
    EXPECT_STREQ(window->Columns()[2].formula, "MA");
    ASSERT_EQ(window->FormulaNames().GetSize(), 1);
    // The group points at the window's own array rather than a copy, so the pointer is good for as
    // long as the window lives.
    EXPECT_EQ(all.conditions, &window->FormulaNames());

    host.calls.clear();
    // The program lists the group's stocks while it is asked to start.
    Results(all, {10, 20, 40});
    platform::testing::Click(window->GetDlgItem(CDlgBlockAnalysis::kStartButton)->GetSafeHwnd(), {3, 3});
    RunUntilIdle();
    EXPECT_EQ(host.Codes(), (std::vector<WPARAM>{compile_code::BlockBatch}));
    // Start stays disabled from the request until the results are in, which is checked again
    // below.
    EXPECT_FALSE(window->GetDlgItem(CDlgBlockAnalysis::kStartButton)->IsWindowEnabled());
    host.calls.clear();
    window->SendMessage(messages::CompileDataMessage(), CDlgBlockAnalysis::kResultsReady, 0);
    // SendMessage returns after the window has handled the results, so its calls to the host are
    // already recorded without running the message loop.
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].code, compile_code::BlockProgress);
    EXPECT_EQ(host.calls[0].argument, 100);
    EXPECT_EQ(host.calls[1].argument, 133);
    EXPECT_EQ(host.calls[2].code, compile_code::BlockProgressDialog);
    // The first block holds stocks 0 and 1: (10 + 20) / 2 = 15. The second holds stock 2 alone,
    // hence 40. The empty block gives 0.00 instead of a division by zero, and the zero weights do
    // not affect the mean.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"15.00", "40.00", "0.00"}));
    EXPECT_TRUE(window->GetDlgItem(CDlgBlockAnalysis::kStartButton)->IsWindowEnabled());

    // The first click on a column sorts it from largest to smallest: 40, 15, 0 here, then 2, 1, 0
    // for the counts. The second sort puts 钢铁 in row 1, where the double clicks below expect it.
    Notify(LVN_COLUMNCLICK, -1, 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"钢铁", "银行", "空"}));
    Notify(LVN_COLUMNCLICK, -1, 1);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"银行", "钢铁", "空"}));

    // The saved table keeps the blocks' own order, whatever the list's sort.
    const std::string saved = platform::testing::InProgramFolder("result.Bak");
    {
        ModalAnswers modal;
        modal.Choose(ModalKind::SaveFile, {saved});
        platform::testing::Click(window->GetDlgItem(CDlgBlockAnalysis::kSaveButton)->GetSafeHwnd(), {3, 3});
        RunUntilIdle();
        ASSERT_EQ(modal.Requests().size(), 1u);
    }
    // Each cell, the last one included, is followed by two tabs, and lines end in CR LF.
    EXPECT_EQ(platform::testing::ReadTestFile(saved), "板块名\t\t股票数\t\t均值\t\t\r\n"
                                                      "银行\t\t2\t\t15.00\t\t\r\n"
                                                      "钢铁\t\t1\t\t40.00\t\t\r\n"
                                                      "空\t\t0\t\t0.00\t\t\r\n");

    // An item cell opens the block's distribution chart, named after the block.
    Notify(NM_DBLCLK, 1, 2);
    RunUntilIdle();
    // Searching by title also checks that the chart took the name of the block in row 1.
    const HWND chart = ::FindWindow(nullptr, "钢铁");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(::IsWindowVisible(chart));
    // Esc closes it, and the chart goes with its window.
    ::SendMessage(chart, WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    EXPECT_FALSE(::IsWindow(chart));

    host.calls.clear();
    // In the name column the same double click asks the program for the block's page instead of
    // opening a chart.
    Notify(NM_DBLCLK, 1, 0);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].message, messages::CompileDragDataMessage());
    // The expected code is computed from the message number, so the check holds whatever number
    // the message has.
    EXPECT_EQ(host.calls[0].code, messages::CompileDragDataMessage() - 102);
    EXPECT_EQ(host.calls[0].name, "钢铁");

    host.calls.clear();
    platform::testing::Click(window->GetDlgItem(CDlgBlockAnalysis::kCloseButton)->GetSafeHwnd(), {3, 3});
    RunUntilIdle();
    // Closing tells the program to release the table and writes the item columns to the definition
    // file.
    EXPECT_EQ(host.Codes(), (std::vector<WPARAM>{compile_code::FreeBlockTable}));
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/blockanalyse.def")),
              "[均值]\n;MA\n1-0\n");
}

TEST_F(BlockAnalysisWindowTest, TheHeadersMenuEditsAndDeletesTheItemUnderThePointer) {
    Open();
    AddItem("均值");
    {
        ModalAnswers modal;
        std::string caption;
        modal.Act(
            ModalKind::Dialog,
            [&](HWND h) {
                // The caption is read before the fields are filled in and still shows the old
                // name.
                char text[64] = "";
                ::GetWindowText(h, text, sizeof text);
                caption = text;
                FillItemDialog(h, "均线");
            },
            IDCANCEL, CDlgAddProjectToBlock::kTemplate);
        ChooseFromHeader(2, CHeaderCtrlEx::kCmdEditColumn, modal);
        // Nothing pending means that both the menu and the item dialog really appeared.
        EXPECT_EQ(modal.Pending(), 0u);
        EXPECT_EQ(caption, "修改均值项目");
    }
    ASSERT_EQ(window->Columns().size(), 3u);
    EXPECT_STREQ(window->Columns()[2].name, "均线");
    EXPECT_STREQ(window->Columns()[2].formula, "MA");

    // No keeps the column; Yes takes it away.
    for (const int answer : {IDNO, IDYES}) {
        // No has to be tried first, since Yes removes the column that both rounds click on.
        ModalAnswers modal;
        modal.Return(ModalKind::MessageBox, answer);
        ChooseFromHeader(2, CHeaderCtrlEx::kCmdDeleteColumn, modal);
        // The first request is the menu and the second the question, so index 1 holds the message
        // text. The column number in it counts from 0, as the list does.
        ASSERT_EQ(modal.Requests().size(), 2u);
        EXPECT_EQ(modal.Requests()[1].text, "确实要删除第2列:\"均线\"吗？");
        EXPECT_EQ(window->Columns().size(), answer == IDYES ? 2u : 3u);
    }
    EXPECT_EQ(window->List().GetHeaderCtrl()->GetItemCount(), 2);
    platform::testing::Click(window->GetDlgItem(CDlgBlockAnalysis::kCloseButton)->GetSafeHwnd(), {3, 3});
    RunUntilIdle();
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/blockanalyse.def")),
              "");
}

// Covers the two cases where the window must send the program nothing: a tab whose blocks have
// already arrived, and a start without item columns.
TEST_F(BlockAnalysisWindowTest, AGroupsBlocksAreAskedForOnceAndStartingWithoutItemsIsRefused) {
    Open();
    host.calls.clear();
    for (int round = 0; round < 2; ++round) {
        window->Tabs().SetCurSel(1);
        // SetCurSel does not send TCN_SELCHANGE, so the notification is built and sent by hand.
        // The second round repeats it for the same tab and must cause no new request.
        NMHDR note{window->Tabs().GetSafeHwnd(), CDlgBlockAnalysis::kTabs, TCN_SELCHANGE};
        window->SendMessage(WM_NOTIFY, CDlgBlockAnalysis::kTabs, reinterpret_cast<LPARAM>(&note));
    }
    EXPECT_EQ(host.Codes(), (std::vector<WPARAM>{compile_code::BlockTable}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"上海"}));

    ModalAnswers modal;
    modal.Return(ModalKind::MessageBox, IDOK);
    host.calls.clear();
    platform::testing::Click(window->GetDlgItem(CDlgBlockAnalysis::kStartButton)->GetSafeHwnd(), {3, 3});
    RunUntilIdle();
    ASSERT_EQ(modal.Requests().size(), 1u);
    EXPECT_EQ(modal.Requests()[0].text, "请增加项目(列)再开始计算!");
    EXPECT_TRUE(host.Codes().empty());
}

} // namespace
