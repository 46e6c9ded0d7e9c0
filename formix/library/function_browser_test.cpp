// "函数管理" opened from the edit dialog: categories, the functions of each, the help, and the call
// put into the source.
#include "formix/editor/dlg_function_man.h"
#include "formix/library/formula_edit_test_support.h"

#include "common/formula/category_names.h"
#include "common/formula/shipped_function_help_test_support.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/window/window_test_support.h"

namespace {

using formula_edit_testing::FormulaEditRoadTest;
using platform::testing::Click;
using platform::testing::DoubleClick;
using platform::testing::RunUntilIdle;

// The expected rows come from the global function table and not from a fixed list, so a function
// added to the table needs no change in the category test.
class FunctionBrowserTest : public FormulaEditRoadTest {
protected:
    // Gets the browser through the edit dialog, which holds it. The result is null when the dialog
    // has no such window, so every test asserts it before use.
    CDlgFunctionMan* OpenBrowser() {
        Start();
        Request(0xF00);
        // The edit dialog has to be up before its button can be clicked, so pending messages are
        // run first.
        RunUntilIdle();
        ClickItem(Dialog(), CDlgFormulaEdit::kFunctionManagerButton);
        auto* browser = dynamic_cast<CDlgFunctionMan*>(Dialog()->FunctionBrowser());
        // Beside the edit dialog, so that clicks meant for it never land on the dialog.
        if (browser)
            browser->SetWindowPos(nullptr, 900, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return browser;
    }
    // Gives a client point inside the row for a mouse click. The row is scrolled into view first,
    // because its rectangle depends on the scroll position: a row with top 40 and height 16 is
    // clicked at y 48.
    static CPoint RowPoint(CListCtrl& list, int row) {
        list.EnsureVisible(row, FALSE);
        CRect rect;
        list.GetItemRect(row, &rect, LVIR_BOUNDS);
        return CPoint(rect.left + 5, rect.top + rect.Height() / 2);
    }
    // The built-in functions a category lists, in table order.
    static std::vector<CFunExpresion*> Listed(int category) {
        std::vector<CFunExpresion*> listed;
        CMapVariabile* symbols = GetGlobalTable(kFunctionTable);
        for (INT_PTR i = 0; i < symbols->GetOrderCount(); ++i) {
            auto* function = dynamic_cast<CFunExpresion*>(symbols->GetOrderAt(i));
            // The null test must come first, since the table may hold entries of another type. Ids
            // from 0x8000 up are left out. Category 0 takes every remaining function, while 9
            // takes only those whose category is 9.
            if (function && function->id < 0x8000 && (category == 0 || function->category == category))
                listed.push_back(function);
        }
        return listed;
    }
    // Each row carries its function's pointer as item data, so comparing with Listed checks
    // identity and order and does not depend on the texts shown.
    static std::vector<CFunExpresion*> Rows(CListCtrl& list) {
        std::vector<CFunExpresion*> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(reinterpret_cast<CFunExpresion*>(list.GetItemData(i)));
        return rows;
    }
};

TEST_F(FunctionBrowserTest, CategoriesListTheirFunctionsAndAllListsEveryOne) {
    CDlgFunctionMan* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->IsWindowVisible());
    EXPECT_EQ(platform::testing::WindowCaption(browser->m_hWnd), "函数管理");
    // Row 0 stands for all functions and rows 1 to 12 for the categories of the same number.
    ASSERT_EQ(browser->Categories().GetItemCount(), 13);
    EXPECT_EQ(browser->Categories().GetItemText(0, 0), "所有函数");
    EXPECT_EQ(browser->Categories().GetItemText(10, 0), "历史数据引用函数");

    const std::vector<CFunExpresion*> all = Listed(0);
    EXPECT_EQ(Rows(browser->Functions()), all);
    // Categories 0 and 13 have no row of their own, so such functions can be reached only through
    // row 0. Finding at least one proves that the comparison above covered this case.
    const bool uncategorised = std::any_of(
        all.begin(), all.end(), [](CFunExpresion* f) { return f->category == 13 || f->category == 0; });
    EXPECT_TRUE(uncategorised) << "所有 also lists functions of no named category";
    for (int row = 0; row < browser->Functions().GetItemCount(); ++row) {
        CFunExpresion* function = Rows(browser->Functions())[row];
        // Only a function without a note is checked here, since its label is then the bare name.
        if (function->GetNoteText().IsEmpty()) {
            EXPECT_EQ(browser->Functions().GetItemText(row, 0), function->GetFunName());
        }
    }
    // The number serves both as the row clicked and as the category expected. The check for a
    // non-empty list keeps two empty lists from passing as equal.
    for (int category : {1, 9, 12}) {
        SCOPED_TRACE(category);
        Click(browser->Categories().GetSafeHwnd(), RowPoint(browser->Categories(), category));
        EXPECT_EQ(Rows(browser->Functions()), Listed(category));
        EXPECT_FALSE(Listed(category).empty());
    }
}

TEST_F(FunctionBrowserTest, InsertPutsTheChosenFunctionsCallAtTheCaret) {
    CDlgFunctionMan* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    // With no row selected the button must leave the source as it was, which is still empty here.
    ClickItem(browser, CDlgFunctionMan::kInsertButton);
    EXPECT_EQ(Source(), "") << "nothing chosen, nothing inserted";

    Click(browser->Categories().GetSafeHwnd(), RowPoint(browser->Categories(), 1));
    CListCtrl& functions = browser->Functions();
    Click(functions.GetSafeHwnd(), RowPoint(functions, 0));
    CFunExpresion* first = Rows(functions)[0];
    EXPECT_EQ(Text(browser, CDlgFunctionMan::kHelpEdit), first->GetDescribe().GetString());
    // The expected text is built by the function itself. It can be compared with the whole source
    // because nothing was inserted before.
    CString call;
    first->BuildCallTemplate(call);
    ClickItem(browser, CDlgFunctionMan::kInsertButton);
    EXPECT_EQ(Source(), call.GetString());
    DoubleClick(functions.GetSafeHwnd(), RowPoint(functions, 0));
    RunUntilIdle();
    // The first and the last occurrence differ only when the call stands there at least twice.
    // With one occurrence both searches give the same position, and with none both give npos.
    EXPECT_NE(Source().find(call.GetString()), Source().rfind(call.GetString()))
        << "inserted twice: " << Source();

    // Closing it lets the next request make a new one.
    ClickItem(browser, IDCANCEL);
    // The edit dialog must drop its pointer when the browser closes, otherwise the button could
    // not lead to a new window.
    EXPECT_EQ(Dialog()->FunctionBrowser(), nullptr);
    ClickItem(Dialog(), CDlgFormulaEdit::kFunctionManagerButton);
    EXPECT_NE(Dialog()->FunctionBrowser(), nullptr);
}

TEST_F(FunctionBrowserTest, TheShippedHelpNamesEachFunctionAndShowsItsCall) {
    // The help is installed before the browser is opened, so that the rows filled afterwards can
    // show it.
    ASSERT_TRUE(formula_testing::InstallShippedFunctionHelp());
    CDlgFunctionMan* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);

    const int references = 9;
    Click(browser->Categories().GetSafeHwnd(), RowPoint(browser->Categories(), references));
    CListCtrl& functions = browser->Functions();
    const std::vector<CFunExpresion*> rows = Rows(functions);
    const auto ma =
        std::find_if(rows.begin(), rows.end(), [](CFunExpresion* f) { return f->GetFunName() == "MA"; });
    // The search result is tested before it is used. Rows keeps the list's order, so the distance
    // from the beginning is the row number.
    ASSERT_NE(ma, rows.end());
    const int row = static_cast<int>(ma - rows.begin());
    EXPECT_EQ(functions.GetItemText(row, 0), "MA-X的N周期简单移动平均");
    Click(functions.GetSafeHwnd(), RowPoint(functions, row));
    EXPECT_EQ(Text(browser, CDlgFunctionMan::kHelpEdit), "MA(X,N)：X的N周期简单移动平均");
}

TEST_F(FunctionBrowserTest, ARightClickOnTheHelpSelectsAllOfIt) {
    CDlgFunctionMan* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    browser->SetDlgItemText(CDlgFunctionMan::kHelpEdit, "收盘价");
    CWnd* help = browser->GetDlgItem(CDlgFunctionMan::kHelpEdit);
    // An empty selection at position 1 is set first, so a full selection found later can only come
    // from the right click.
    help->SendMessage(EM_SETSEL, 1, 1);
    MouseAsTheProgram(WM_RBUTTONDOWN, help->GetSafeHwnd(), {3, 3});
    MouseAsTheProgram(WM_RBUTTONUP, help->GetSafeHwnd(), {3, 3});
    // EM_GETSEL returns the start in the low word and the end in the high word. Each of the three
    // characters counts as two positions, so the end expected is 6.
    const LRESULT selection = help->SendMessage(EM_GETSEL);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 6);
}

} // namespace
