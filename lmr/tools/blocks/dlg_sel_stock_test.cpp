/*
 * Plays the user in the modal instrument picker and checks what each mode hands back. A test sets
 * the mode word and any targets it needs, then registers a lambda with answers.Act before DoModal,
 * which returns only after the dialog has ended. The lambda clicks, types and copies what the
 * lists show into locals, and the checks on them follow after DoModal. Results are read from the
 * caller's records, from the requests a page or the frame noted, or from an ini file. Where IDOK
 * is expected, Act is given IDCANCEL, so that the dialog's own close has to supply the result.
 */
#include "lmr/tools/blocks/dlg_sel_stock.h"

#include "lmr/tools/blocks/pickers_test_support.h"

#include "lmr/chart/framework/pane_notify_record.h"

#include "common/config/block_file.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pickers_testing;
using platform::ModalKind;
using platform::testing::Click;
using platform::testing::DoubleClick;
using platform::testing::RunUntilIdle;

// Trailing blanks are cut so that a short code such as CAD compares equal. A zeroed code has to
// give an empty text, which is how the category test recognises that nothing was returned.
std::string CodeText(const CodeInfo& code) {
    CString text = CodeInfoToText(&code);
    text.TrimRight();
    return text.GetString();
}

// Typed text goes to the control with the focus, so the edit is focused first. No search button is
// pressed: the rows the tests read next have to follow from the typing alone.
void TypeSearch(CDlgSelStock& dialog, const char* text) {
    dialog.GetDlgItem(CDlgSelStock::kSearchEdit)->SetFocus();
    platform::testing::TypeText(text);
}

void ClickRow(CListCtrl& list, const char* text) {
    Click(list.m_hWnd, RowCentre(list, RowOf(list, text)));
}

class SelStockTest : public PickerTest {};

// The initials match anywhere in a name, not just at its start: "my" finds 欧元美元 (oymy), 英镑美元
// (ybmy) and 美元其他 (myqt), while "ym" finds 欧元美元 and 玉米 (ym) but neither of the other two.
TEST_F(SelStockTest, TypedInitialsSearchForexAndFuturesAndADoubleClickReturnsTheCode) {
    StockLinkParam picked{};
    // The flags and the name are filled beforehand so that the last checks can tell a code-only
    // write from one that replaces the whole record.
    picked.flags = 0x100;
    picked.SetName("不动");
    CDlgSelStock dialog(nullptr);
    dialog.selectMode = CDlgSelStock::SEL_RETURN_CODE;
    dialog.linkParam = &picked;
    std::vector<std::vector<std::string>> steps;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            steps.push_back(Rows(dialog.StockList()));
            TypeSearch(dialog, "my");
            steps.push_back(Rows(dialog.StockList()));
            // The edit is emptied before the next search, or "ym" would be typed into a field that
            // still holds "my".
            dialog.SetDlgItemText(CDlgSelStock::kSearchEdit, "");
            steps.push_back(Rows(dialog.StockList()));
            TypeSearch(dialog, "ym");
            steps.push_back(Rows(dialog.StockList()));
            // Row 1 of the "ym" result is 玉米2501, a futures row listed after the forex one, hence
            // market 0x4111 and code C2501 below.
            DoubleClick(dialog.StockList().m_hWnd, RowCentre(dialog.StockList(), 1));
        },
        IDCANCEL, CDlgSelStock::kTemplateId);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const std::vector<std::vector<std::string>> expected = {
        {"欧元美元", "英镑美元"}, // the first market row lists its instruments at once
        {"欧元美元", "英镑美元", "美元其他"},
        {"欧元美元", "英镑美元", "美元其他"}, // clearing the text keeps the last result
        {"欧元美元", "玉米2501"},             // stocks are never searched
    };
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(picked.code.market, 0x4111);
    EXPECT_EQ(CodeText(picked.code), "C2501");
    EXPECT_EQ(picked.flags, 0x100) << "only the code changes";
    EXPECT_EQ(std::string(picked.GetName()), "不动");
}

TEST_F(SelStockTest, AChosenCategoryListsItsInstrumentsAndOkReturnsTheChosenOneOrNothing) {
    // A null stock means that OK is pressed with just the category chosen. The market and code are
    // then expected to keep the zero and empty text they start with.
    struct Case {
        const char* category;
        const char* stock;
        std::vector<std::string> rows;
        WORD market;
        std::string code;
    } cases[] = {
        {"大连商品交易所", "豆粕2501", {"豆粕2501", "玉米2501"}, 0x4111, "M2501"},
        {"伦敦金属交易所", "伦铜", {"伦铜"}, 0x5211, "CAD"},
        // An empty market: OK stays enabled by the category row and closes without a result.
        {"人民币汇率中间价", nullptr, {}, 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh record and dialog for each case: a code left over from the case before would
        // hide a result that was not written.
        StockLinkParam picked{};
        CDlgSelStock dialog(nullptr);
        dialog.selectMode = CDlgSelStock::SEL_RETURN_CODE;
        dialog.linkParam = &picked;
        std::vector<std::string> rows;
        BOOL okEnabled = FALSE;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                ClickRow(dialog.CategoryList(), c.category);
                rows = Rows(dialog.StockList());
                if (c.stock != nullptr)
                    ClickRow(dialog.StockList(), c.stock);
                // The button's state has to be read before the click on it, while the dialog still
                // has its window.
                okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
                Click(dialog.GetDlgItem(IDOK)->m_hWnd, Centre(dialog.GetDlgItem(IDOK)));
            },
            IDCANCEL, CDlgSelStock::kTemplateId);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.category;
        EXPECT_EQ(rows, c.rows) << c.category;
        EXPECT_TRUE(okEnabled) << c.category;
        EXPECT_EQ(picked.code.market, c.market) << c.category;
        EXPECT_EQ(CodeText(picked.code), c.code) << c.category;
    }
}

TEST_F(SelStockTest, SeveralRowsArePickedInListOrderOnlyByOk) {
    StockInfoArray picked;
    // One entry is put in beforehand. It shows that the double click neither adds nor removes
    // anything, and that OK refills the array instead of extending it: three rows are selected and
    // exactly three names are expected.
    picked.Add(GetDefaultStockUserInfo());
    CDlgSelStock dialog(nullptr);
    dialog.selectMode = CDlgSelStock::SEL_MULTI;
    dialog.pickedStocks = &picked;
    // Starts at a size no array can have, so the check fails if the lambda does not get this far.
    INT_PTR afterDoubleClick = -1;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            TypeSearch(dialog, "y");
            CListCtrl& list = dialog.StockList();
            DoubleClick(list.m_hWnd, RowCentre(list, 0));
            afterDoubleClick = picked.GetSize();
            // Row 1 is skipped on purpose, so the result has to leave a gap in the list: rows 0, 2
            // and 3 give 欧元美元, 欧元日元 and 美元其他.
            for (int row : {0, 2, 3})
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            Click(dialog.GetDlgItem(IDOK)->m_hWnd, Centre(dialog.GetDlgItem(IDOK)));
        },
        IDCANCEL, CDlgSelStock::kTemplateId);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterDoubleClick, 1) << "a double click picks nothing";
    std::vector<std::string> names;
    for (int i = 0; i < picked.GetSize(); ++i)
        names.emplace_back(picked[i]->GetName().GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"欧元美元", "欧元日元", "美元其他"}));
}

// A page that writes down the overlay requests it receives.
class OverlayPage : public CViewCutPage {
public:
    // Each request is turned into text at once, as wParam:kind:name, so that no pointer from the
    // message is kept. A question mark is added when the notice names a window other than this
    // page, which makes the comparison at the end of the test fail.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CDlgSelStock::kOverlayMessage) {
            const auto* notice = reinterpret_cast<const PaneNotifyRecord*>(lParam);
            const auto* stock = static_cast<const StockUserInfo*>(notice->data);
            overlays.push_back(std::to_string(wParam) + ":" + std::to_string(notice->kind) + ":" +
                               stock->GetName().GetString() + (notice->window == m_hWnd ? "" : "?"));
            // The request ends here; all other messages go on to the base page.
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> overlays;
};

// The same page serves all three dialogs, so its notes add up to three equal entries, one for each
// pick. They hold wParam in decimal: 131072 is 0x20000.
TEST_F(SelStockTest, TheOverlayModeNamesItsKindAndOverlaysEachPickOnTheCurrentPage) {
    struct Case {
        WORD market;
        std::string caption;
        std::vector<std::string> tabs;
    } cases[] = {
        {0x1000, "叠加股票", {"系统分类", "叠加大盘"}},
        {0x4000, "叠加合约", {"系统分类"}},
        {0x8000, "叠加货币", {"系统分类"}},
    };
    auto* page = new OverlayPage;
    ASSERT_TRUE(
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 0xE900, nullptr));
    // The page has to be the frame's current one before a dialog runs, because the overlay request
    // is expected to arrive there.
    frame->currentPage = page;
    const CString flipFile = GetUserPath(50, 0) + "KLineFlip.ini";
    for (const Case& c : cases) {
        CDlgSelStock dialog(nullptr);
        dialog.selectMode = CDlgSelStock::SEL_OVERLAY;
        dialog.marketWord = c.market;
        std::string caption, axis;
        std::vector<std::string> tabs;
        INT_PTR stillOpen = 0;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND hwnd) {
                caption = platform::testing::WindowCaption(hwnd);
                for (int i = 0; i < dialog.Tabs().GetItemCount(); ++i) {
                    TCITEM item{};
                    char name[32] = {};
                    item.mask = TCIF_TEXT;
                    // For TCIF_TEXT the caller supplies the buffer and its size; GetItem copies
                    // the tab's text into it.
                    item.pszText = name;
                    item.cchTextMax = sizeof name;
                    dialog.Tabs().GetItem(i, &item);
                    tabs.emplace_back(name);
                }
                CString chosen;
                // The axis text is read before the selection is changed, so it shows what the
                // dialog itself chose on opening.
                dialog.OverlayAxis().GetLBText(dialog.OverlayAxis().GetCurSel(), chosen);
                axis = chosen.GetString();
                // Setting the selection from code sends no change notice, so the stored FlipType
                // has to come from a later step. It is expected to equal the index set here, 1.
                dialog.OverlayAxis().SetCurSel(1);
                DoubleClick(dialog.StockList().m_hWnd, RowCentre(dialog.StockList(), 0));
                // Taken after the pick and before the cancel below, so it tells whether the double
                // click closed the dialog.
                stillOpen = ::IsWindowVisible(hwnd);
                ::SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CDlgSelStock::kTemplateId);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "an overlay keeps the dialog open";
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(tabs, c.tabs) << c.caption;
        EXPECT_EQ(axis, "百分比坐标");
        EXPECT_TRUE(stillOpen);
        // The default of -1 is returned when the entry is absent, so the check cannot pass without
        // a stored value.
        EXPECT_EQ(::GetPrivateProfileInt("Flip", "FlipType", -1, flipFile), 1);
    }
    EXPECT_EQ(page->overlays, (std::vector<std::string>(3, "131072:13:欧元美元")));
    // The frame was set up outside this test body and should not go on pointing at this test's
    // page.
    frame->currentPage = nullptr;
}

TEST_F(SelStockTest, TheCategoryOnlyModeFillsTheWidthAndADoubleClickReturnsTheMarketRow) {
    StockLinkParam chosen{};
    chosen.flags = 0x8100;
    CDlgSelStock dialog(nullptr);
    dialog.selectMode = CDlgSelStock::SEL_CATEGORY_ONLY;
    dialog.linkParam = &chosen;
    // Starts as TRUE, the opposite of what is expected, so a lambda that did not run cannot pass
    // the check.
    BOOL stocksShown = TRUE;
    int categoryWidth = 0, clientWidth = 0;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            stocksShown = dialog.StockList().IsWindowVisible();
            CRect rect;
            dialog.CategoryList().GetWindowRect(&rect);
            // The width is saved now because the same rect receives the client area next.
            categoryWidth = rect.Width();
            ::GetClientRect(hwnd, &rect);
            clientWidth = rect.Width();
            CListCtrl& list = dialog.CategoryList();
            DoubleClick(list.m_hWnd, RowCentre(list, RowOf(list, "工商银行")));
        },
        IDCANCEL, CDlgSelStock::kTemplateId);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(stocksShown);
    // The category list takes the whole client width but for four pixels in total.
    EXPECT_EQ(categoryWidth, clientWidth - 4);
    EXPECT_EQ(chosen.code.market, 0x5601);
    // This mode returns the name along with the market word, unlike the return-code mode, which
    // leaves the caller's name alone.
    EXPECT_EQ(std::string(chosen.GetName()), "工商银行");
}

// Two ways of handing over an instrument are compared: a double click passes row 1 (GBPUSD) on and
// leaves the dialog running, while a drop passes row 0 (EURUSD) on and ends it with OK. Both
// arrive under 4096, which is 0x1000.
TEST_F(SelStockTest, OpenInPageHandsEachPickToThePageFrameAndADropEndsTheDialog) {
    CDlgSelStock dialog(nullptr);
    dialog.selectMode = CDlgSelStock::SEL_OPEN_IN_PAGE;
    std::vector<std::string> beforeDrop;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            CListCtrl& list = dialog.StockList();
            DoubleClick(list.m_hWnd, RowCentre(list, 1));
            // Copied before the drop, so that the double click's effect can be checked apart from
            // it.
            beforeDrop = frame->dropped;
            PageOpenParam dropped;
            dropped.Reset();
            // A stock row's item data is the address of its StockUserInfo; the drop's key is taken
            // from the code in it.
            dropped.SetKey(&reinterpret_cast<StockUserInfo*>(list.GetItemData(0))->code);
            // SendMessage returns after the message has been handled, so the local record outlives
            // its use by the dialog.
            dialog.SendMessage(messages::CompileDragDataMessage(), 0x1000,
                               reinterpret_cast<LPARAM>(&dropped));
        },
        IDCANCEL, CDlgSelStock::kTemplateId);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(beforeDrop, std::vector<std::string>{"4096:GBPUSD"});
    EXPECT_EQ(frame->dropped, (std::vector<std::string>{"4096:GBPUSD", "4096:EURUSD"}));
}

TEST_F(SelStockTest, TheIndexOverlayTabListsTheBlocksOfBlockDefAndTheirInstruments) {
    const CString blocks = GetBlockFolder();
    ::CreateDirectory(blocks, nullptr);
    // The two sources work together: block.def names the blocks under their section, and a block
    // file for each name holds the codes. One code per block, from different markets, makes it
    // plain which block is listed.
    ASSERT_TRUE(::WritePrivateProfileString("行业板块", "银行", "1", blocks + "block.def"));
    ASSERT_TRUE(::WritePrivateProfileString("行业板块", "外汇", "1", blocks + "block.def"));
    ASSERT_TRUE(WriteBlockFile("银行", {CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}}}));
    ASSERT_TRUE(WriteBlockFile("外汇", {CodeInfo{0x8101, {'E', 'U', 'R', 'U', 'S', 'D'}}}));
    CDlgSelStock dialog(nullptr);
    dialog.selectMode = CDlgSelStock::SEL_OVERLAY;
    std::vector<std::vector<std::string>> steps;
    BOOL treeShown = FALSE;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            CRect tab;
            dialog.Tabs().GetItemRect(1, &tab);
            Click(dialog.Tabs().m_hWnd, tab.CenterPoint());
            treeShown = dialog.BlockTree().IsWindowVisible() && !dialog.CategoryList().IsWindowVisible();
            // Nothing in the tree has been clicked yet, so 浦发银行 shows that opening the tab lists
            // the first block, 银行, by itself.
            steps.push_back(Rows(dialog.StockList()));
            CTreeCtrl& tree = dialog.BlockTree();
            // The blocks hang below the root item in the order written above, so the first child's
            // next sibling is 外汇.
            HTREEITEM second = tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem()));
            CRect item;
            // TRUE asks for the rectangle of the text alone, so the centre falls on the label and
            // not on the indent beside it.
            tree.GetItemRect(second, &item, TRUE);
            Click(tree.m_hWnd, item.CenterPoint());
            steps.push_back(Rows(dialog.StockList()));
            ::SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDlgSelStock::kTemplateId);
    dialog.DoModal();
    EXPECT_TRUE(treeShown);
    EXPECT_EQ(steps, (std::vector<std::vector<std::string>>{{"浦发银行"}, {"欧元美元"}}));
}

} // namespace
