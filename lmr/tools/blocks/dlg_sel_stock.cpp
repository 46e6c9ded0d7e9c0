/*
 * Lets the user pick an instrument, several of them or a category, and hands the choice over in
 * the way the dialog's mode asks. Choosing a market or a block fills the stock list, whose rows
 * carry StockUserInfo pointers as item data; a search fills the same list. A pick by row, by OK or
 * by drop ends in a message to the page frame, in the caller's pickedStocks or in its linkParam.
 * The caller sets mode, market word and those pointers before the dialog opens, since OnInitDialog
 * builds the controls from them.
 */
#include "lmr/tools/blocks/dlg_sel_stock.h"

#include "lmr/tools/blocks/list_rows.h"
#include "lmr/tools/blocks/market_rows.h"

#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/period_info.h"
#include "common/config/pinyin_initials.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <iterator>

namespace {

// Report view without a header still needs one column to show its rows, which OnInitDialog
// inserts. LVS_SHOWSELALWAYS keeps the chosen row marked while the focus is in the search edit or
// on a button.
constexpr DWORD kPickerListStyle =
    WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
// The kinds are given to the lists with SetListKind and come back in the low word of the list
// notification, where OnListNotify tells the lists apart by them.
constexpr BYTE kCategoryKind = 4;
constexpr BYTE kBlockCategoryKind = 8;
constexpr BYTE kStockKind = 2;
constexpr int kCategoryImage = 9;
constexpr int kListedStockImage = 0;
// The kinds of category list that the category-only mode's record asks for (its flags & 0xF00).
constexpr LONG kCategoryKindMask = 0x0F00;
// A drop and an open-in-page pick name the instrument to the page frame with this word.
constexpr WPARAM kDropCodeWord = 0x1000;
constexpr WPARAM kOverlayWord = 0x20000;
constexpr int kOverlayNotice = 13;
// The settings folder's "UserSeting" folder, where the chart reads the overlay axis.
constexpr int kUserSettingFolderKind = 50;
constexpr const char* kFlipFile = "KLineFlip.ini";
constexpr UINT kTreeBitmap = 28601;
constexpr COLORREF kTreeMask = RGB(0x00, 0x80, 0x80);
constexpr int kTreeImageSide = 16;

// The block tree has the category list's rectangle and starts hidden, as only one of the two is
// seen at a time. The overlay axis and its label start hidden too.
const platform::DialogResource selStockTemplate(TerminalDialogTable(
    CDlgSelStock::kTemplateId, "选择合约", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 330, 212,
    {
        {CDlgSelStock::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 2, 2, 326, 14},
        {CDlgSelStock::kCategoryList, "SysListView32", "", kPickerListStyle, 2, 18, 84, 172},
        {CDlgSelStock::kBlockTree, "SysTreeView32", "",
         WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 2, 18,
         84, 172},
        {CDlgSelStock::kStockList, "SysListView32", "", kPickerListStyle, 90, 18, 238, 172},
        {-1, "Static", "名称", 0, 2, 196, 20, 10},
        {CDlgSelStock::kSearchEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 2, 194,
         80, 13},
        {CDlgSelStock::kSearchButton, "Button", "查找", WS_VISIBLE | WS_TABSTOP, 86, 194, 36, 14},
        {CDlgSelStock::kOverlayAxisLabel, "Static", "叠加坐标:", 0, 128, 196, 38, 10},
        {CDlgSelStock::kOverlayAxis, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 166, 194, 60,
         60},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 236, 194, 44, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 284, 194, 44, 14},
    }));

// What the category-only mode lists for the kind its record asks for, under which tab caption.
struct CategoryChoice {
    LONG kind;
    const char* caption;
    BOOL markets;
    // Block lists after the markets, 0 for none.
    int firstBlocks;
    int secondBlocks;
};
// Lists are filled from left to right: for 0x900 come the markets, then the system blocks, then
// the user blocks. A kind without a row here gets no tab and no rows.
constexpr CategoryChoice kCategoryChoices[] = {
    {0x100, "系统分类", TRUE, 0, 0},
    {0x400, "系统分类", TRUE, 0, 0},
    {0x200, "系统板块", FALSE, SystemBlocks, 0},
    {0x300, "系统分类", TRUE, UserBlocks, 0},
    {0x800, "自定板块/系统板块", FALSE, SystemBlocks, UserBlocks},
    {0x900, "所有分类", TRUE, SystemBlocks, UserBlocks},
};

// Used on the typed text and on the stock names alike, so that a search compares like with like
// and ignores letter case.
CString UpperInitials(LPCSTR text) {
    CString initials = GetPinyinInitials(text);
    initials.MakeUpper();
    return initials;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgSelStock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgSelStock, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_NOTIFY(TCN_SELCHANGE, CDlgSelStock::kTabs, &CDlgSelStock::OnTabChanged)
ON_MESSAGE(kZovListNotify, &CDlgSelStock::OnListNotify)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgSelStock::OnDragData)
ON_NOTIFY(TVN_SELCHANGED, CDlgSelStock::kBlockTree, &CDlgSelStock::OnBlockTreeSelChanged)
ON_COMMAND(CDlgSelStock::kSearchButton, &CDlgSelStock::OnSearch)
ON_CONTROL(EN_UPDATE, CDlgSelStock::kSearchEdit, &CDlgSelStock::OnSearch)
END_MESSAGE_MAP()

CDlgSelStock::CDlgSelStock(CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_searchMarkets(CollectSearchMarkets()) {}

void CDlgSelStock::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kCategoryList, m_categories);
    DDX_Control(pDX, kBlockTree, m_blockTree);
    DDX_Control(pDX, kStockList, m_stocks);
    DDX_Control(pDX, kOverlayAxis, m_overlayAxis);
}

// True for no market at all or for a market word whose top four bits are 1: 0x1100 passes, 0x2100
// does not. Both the tree's contents and its tab depend on this answer.
BOOL CDlgSelStock::BuildsBlockTree() const {
    return marketWord == 0 || (marketWord & 0xF000) == 0x1000;
}

// The base call comes first because its data exchange attaches the control members used below.
// Filling comes after the list kinds and columns are set, and EnableOK comes last, when the first
// selection has been made.
BOOL CDlgSelStock::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CRect place;
    m_categories.GetWindowRect(&place);
    ScreenToClient(&place);
    m_blockTree.MoveWindow(&place);
    m_blockTree.ShowWindow(SW_HIDE);
    // The template creates the list with single selection; multi mode takes that style away so
    // that several rows can be marked.
    if (IsMode(SEL_MULTI))
        m_stocks.ModifyStyle(LVS_SINGLESEL, 0);
    m_categories.SetListKind(kCategoryKind);
    m_categories.InsertColumn(0, "", LVCFMT_LEFT, place.Width());
    if (IsMode(SEL_CATEGORY_ONLY)) {
        m_stocks.ShowWindow(SW_HIDE);
    } else {
        m_stocks.SetListKind(kStockKind);
        CRect stocks;
        m_stocks.GetClientRect(&stocks);
        m_stocks.InsertColumn(0, "", LVCFMT_LEFT, stocks.Width());
    }
    if (IsMode(SEL_OVERLAY)) {
        CString caption;
        caption.Format("叠加%s", static_cast<LPCSTR>(GetInstrumentWord(marketWord)));
        SetWindowText(caption);
    } else {
        SetWindowText("选择合约");
    }
    if (BuildsBlockTree()) {
        // Without a section name the call returns the names of the sections, which BuildBlockTree
        // then turns into its top level.
        GetPublicData()->ReadSettingSection(nullptr, &m_blockSections, GetBlockFolder() + "block.def",
                                            CString());
        BuildBlockTree();
    }
    // A category-only dialog without a linkParam falls to the other branch and lists the plain
    // markets.
    if (IsMode(SEL_CATEGORY_ONLY) && linkParam != nullptr) {
        FillCategoryList(linkParam->flags & kCategoryKindMask);
    } else {
        m_tabs.InsertItem(0, "系统分类");
        if (IsMode(SEL_OVERLAY) && BuildsBlockTree())
            m_tabs.InsertItem(1, "叠加大盘");
        m_tabs.SetCurSel(0);
        // SetCurSel sends no TCN_SELCHANGE, so the first tab's contents must be filled by hand.
        ShowTab(0);
    }
    const BOOL overlay = IsMode(SEL_OVERLAY);
    if (overlay) {
        // The order matters: PickStock writes the selected index itself to the settings, 0 for the
        // percentage axis and 1 for the ordinary one.
        m_overlayAxis.AddString("百分比坐标");
        m_overlayAxis.AddString("普通坐标");
        m_overlayAxis.SetCurSel(0);
    }
    m_overlayAxis.ShowWindow(overlay ? SW_SHOW : SW_HIDE);
    GetDlgItem(kOverlayAxisLabel)->ShowWindow(overlay ? SW_SHOW : SW_HIDE);
    Layout();
    EnableOK();
    return TRUE;
}

// Takes flags already masked to 0xF00: flags 0x0935 give kind 0x900.
void CDlgSelStock::FillCategoryList(LONG listKind) {
    const CategoryChoice* choice = nullptr;
    for (const CategoryChoice& candidate : kCategoryChoices)
        if (candidate.kind == listKind)
            choice = &candidate;
    if (choice == nullptr)
        return;
    m_tabs.InsertItem(0, choice->caption);
    m_tabs.SetCurSel(0);
    // The kind is set before any row goes in, because selecting the first row below may already
    // send a notification that carries it.
    if (choice->firstBlocks != 0)
        m_categories.SetListKind(kBlockCategoryKind);
    if (choice->markets)
        FillMarketList();
    // Both block lists are shown one after the other: a list of one kind never hides the other.
    for (int blocks : {choice->firstBlocks, choice->secondBlocks}) {
        if (blocks == 0)
            continue;
        CStringArray names;
        GetPublicData()->EnumBlocks(blocks, &names, nullptr, CString());
        for (int i = 0; i < names.GetSize(); ++i)
            m_categories.InsertItem(m_categories.GetItemCount(), names[i], kCategoryImage);
    }
    SelectListRow(m_categories, 0);
}

void CDlgSelStock::FillMarketList() {
    for (const auto& exchanges : kFullNameExchanges)
        AppendMarketRows(m_categories, exchanges, kCategoryImage);
}

// Builds two levels, the sections of "block.def" and under each its keys, leaving out empty names.
// If the bitmap can't be loaded the tree is still filled, only without pictures.
void CDlgSelStock::BuildBlockTree() {
    if (m_treeImages.Create(kTreeBitmap, kTreeImageSide, 0, kTreeMask))
        m_blockTree.SetImageList(&m_treeImages, TVSIL_NORMAL);
    const CString file = GetBlockFolder() + "block.def";
    for (int i = 0; i < m_blockSections.GetSize(); ++i) {
        if (m_blockSections[i].IsEmpty())
            continue;
        HTREEITEM section = m_blockTree.InsertItem(m_blockSections[i], kCategoryImage, kCategoryImage);
        CStringArray keys;
        GetPublicData()->ReadSettingSection(m_blockSections[i], &keys, file, CString());
        for (int k = 0; k < keys.GetSize(); ++k)
            if (!keys[k].IsEmpty())
                m_blockTree.InsertItem(keys[k], kCategoryImage, kCategoryImage, section);
    }
}

// Both callers go through an emptied stock list first, so the rows of one block don't follow those
// of another.
void CDlgSelStock::FillBlockStocks(const CString& block) {
    GetPublicData()->ReadBlockStocks(nullptr, block, 0, nullptr, &m_stocks, nullptr);
}

void CDlgSelStock::OnTabChanged(NMHDR*, LRESULT* result) {
    ShowTab(m_tabs.GetCurSel());
    *result = 0;
}

// Position 1 is the block tree and any other position the market list. The tab for position 1
// exists only in overlay mode with a tree to show.
void CDlgSelStock::ShowTab(int position) {
    m_categories.DeleteAllItems();
    if (position == 1) {
        m_categories.ShowWindow(SW_HIDE);
        m_stocks.DeleteAllItems();
        m_blockTree.ShowWindow(SW_SHOW);
        HTREEITEM root = m_blockTree.GetRootItem();
        HTREEITEM first = root != nullptr ? m_blockTree.GetChildItem(root) : nullptr;
        if (root != nullptr)
            m_blockTree.Expand(root, TVE_EXPAND);
        if (first != nullptr) {
            // This selection reaches OnBlockTreeSelChanged with the action TVC_UNKNOWN and is
            // ignored there, which is why the first block's stocks are filled in directly below.
            m_blockTree.Select(first, TVGN_CARET);
            const CString text = m_blockTree.GetItemText(first);
            if (BuildsBlockTree() && !text.IsEmpty())
                FillBlockStocks(text);
        }
        m_blockTree.SetFocus();
        EnableOK();
        return;
    }
    m_blockTree.ShowWindow(SW_HIDE);
    m_categories.ShowWindow(SW_SHOW);
    FillMarketList();
    SelectListRow(m_categories, 0);
    EnableOK();
}

// A stock without a name is shown by its code. The length is bounded by the array's size, as the
// code may fill the array without a closing zero. The row keeps the pointer itself, not a copy of
// the stock.
void CDlgSelStock::AddStockRow(StockUserInfo* stock, int image) {
    CString text = stock->GetName();
    if (text.IsEmpty())
        text =
            CString(stock->code.code, static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
    const int row = m_stocks.InsertItem(m_stocks.GetItemCount(), text, image);
    m_stocks.SetItemData(row, reinterpret_cast<DWORD_PTR>(stock));
}

// The meaning of lParam depends on wParam: a stock pointer for the stock list, the row's text for
// a category row. A category's wParam has the market above the kind, so 0x11010004 is market
// 0x1101 in a list of kind 4. OK is brought up to date first, since several branches return early.
LRESULT CDlgSelStock::OnListNotify(WPARAM wParam, LPARAM lParam) {
    EnableOK();
    if (lParam == 0)
        return 0;
    if (wParam == kZovListDoubleClick) {
        if (IsMode(SEL_CATEGORY_ONLY))
            CloseWithOK();
        return 0;
    }
    if (wParam == kStockKind) {
        // In multi mode selecting a row must not deliver anything yet; the marked rows are
        // gathered on OK.
        if (!IsMode(SEL_MULTI))
            PickStock(reinterpret_cast<StockUserInfo*>(lParam));
        return 0;
    }
    // A category row became the focused and selected one: its market word rides in the high word.
    const WORD market = static_cast<WORD>((wParam >> 16) & 0xFFFF);
    m_stocks.DeleteAllItems();
    // Block rows carry no market: there is nothing to ask the frame for.
    const std::vector<StockUserInfo*> stocks =
        market != 0 ? ActiveFrameMarketStocks(market, TRUE) : std::vector<StockUserInfo*>();
    for (StockUserInfo* stock : stocks)
        if (stock != nullptr)
            AddStockRow(stock, kListedStockImage);
    if (IsMode(SEL_CATEGORY_ONLY) && linkParam != nullptr && (wParam & 0xFFFF) == kCategoryKind)
        WriteCategoryChoice(market, *reinterpret_cast<const CString*>(lParam));
    return 0;
}

// Runs at each category selection rather than on OK, so linkParam follows the highlighted row. The
// caller has checked that linkParam isn't null.
void CDlgSelStock::WriteCategoryChoice(WORD market, const CString& text) {
    linkParam->code.market = market;
    linkParam->SetName(text);
}

void CDlgSelStock::OnBlockTreeSelChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A selection the dialog makes itself lists nothing.
    if (reinterpret_cast<const NMTREEVIEW*>(header)->action == TVC_UNKNOWN)
        return;
    m_stocks.DeleteAllItems();
    HTREEITEM item = m_blockTree.GetSelectedItem();
    if (item == nullptr) {
        m_blockTree.ShowWindow(SW_SHOW);
        return;
    }
    // Only a leaf, a block, lists stocks. Choosing a section leaves the list empty and just opens
    // the branch.
    const CString text = m_blockTree.GetItemText(item);
    if (!m_blockTree.ItemHasChildren(item) && !text.IsEmpty())
        FillBlockStocks(text);
    m_blockTree.Expand(item, TVE_EXPAND);
}

// Bound to the button and to EN_UPDATE, so it runs at each change of the text as well. Empty text
// leaves the present rows alone; otherwise the list is rebuilt from all the search markets.
void CDlgSelStock::OnSearch() {
    CString text;
    GetDlgItemText(kSearchEdit, text);
    if (text.IsEmpty())
        return;
    m_stocks.DeleteAllItems();
    const CString initials = UpperInitials(text);
    for (WORD market : m_searchMarkets)
        SearchMarket(market, initials);
}

void CDlgSelStock::SearchMarket(WORD market, const CString& initials) {
    // A match may start anywhere in the initials: "wg" becomes "WG" and is found at position 1 of
    // "LWG", the initials of "螺纹钢".
    for (StockUserInfo* stock : ActiveFrameMarketStocks(market, FALSE))
        if (stock != nullptr && UpperInitials(stock->GetName()).Find(initials) >= 0)
            AddStockRow(stock, kCategoryImage);
}

// The modes are tried in order and the first that holds decides. A missing stock, frame or target
// pointer, or a mode with no delivery here, gives 0.
int CDlgSelStock::PickStock(StockUserInfo* stock) {
    if (stock == nullptr)
        return 0;
    if (IsMode(SEL_OVERLAY)) {
        // The axis is stored before the overlay is sent, so the chart finds the new choice when it
        // handles the message.
        CString axis;
        axis.Format("%d", m_overlayAxis.GetCurSel());
        ::WritePrivateProfileString("Flip", "FlipType", axis,
                                    GetUserPath(kUserSettingFolderKind, 0) + kFlipFile);
        SendOverlay(stock);
        return 1;
    }
    if (IsMode(SEL_OPEN_IN_PAGE)) {
        CPageFrameBase* frame = GetActiveChildFrame();
        if (frame == nullptr)
            return 0;
        // The record lives on the stack, which works because SendMessage returns only after the
        // frame has handled it; a posted message would outlive it.
        PageOpenParam open;
        open.Reset();
        open.SetKey(&stock->code);
        frame->SendMessage(messages::CompileDragDataMessage(), kDropCodeWord,
                           reinterpret_cast<LPARAM>(&open));
        return 1;
    }
    if (IsMode(SEL_MULTI)) {
        if (pickedStocks == nullptr)
            return 0;
        // The stock passed in only had to exist; what is delivered is the set of marked rows.
        CollectSelectedStocks();
        return 1;
    }
    if (IsMode(SEL_RETURN_CODE)) {
        if (linkParam == nullptr)
            return 0;
        linkParam->code = stock->code;
        CloseWithOK();
        return 1;
    }
    return 0;
}

// Replaces the caller's earlier contents. The walk starts at -1, which means before the first row,
// and the array receives the same pointers that the rows hold.
void CDlgSelStock::CollectSelectedStocks() {
    pickedStocks->RemoveAll();
    for (int row = m_stocks.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_stocks.GetNextItem(row, LVNI_SELECTED))
        if (auto* stock = reinterpret_cast<StockUserInfo*>(m_stocks.GetItemData(row)))
            pickedStocks->Add(stock);
}

// Does nothing without a current page that has a window. As with the open record, the notice is on
// the stack and has to be sent, not posted.
void CDlgSelStock::SendOverlay(StockUserInfo* stock) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    PaneNotifyRecord notice;
    notice.kind = kOverlayNotice;
    notice.window = page->m_hWnd;
    notice.data = stock;
    page->SendMessage(kOverlayMessage, kOverlayWord, reinterpret_cast<LPARAM>(&notice));
}

// With no marked stock row, as when just a category is chosen, nothing is picked and the dialog
// simply closes with OK. In return-code mode PickStock has already closed it, and the second close
// is stopped by the m_closing flag.
void CDlgSelStock::OnOK() {
    if (const int mark = m_stocks.GetSelectionMark(); mark >= 0)
        PickStock(reinterpret_cast<StockUserInfo*>(m_stocks.GetItemData(mark)));
    CloseWithOK();
}

// The single way to end with OK: a list notification, OK or a drop can each arrive here, and the
// flag lets the base OnOK run once.
void CDlgSelStock::CloseWithOK() {
    if (m_closing)
        return;
    m_closing = TRUE;
    CZovBaseDialog::OnOK();
}

// Without a record or an active frame the drop is answered with 1 and the dialog stays open.
LRESULT CDlgSelStock::OnDragData(WPARAM, LPARAM lParam) {
    if (lParam == 0 || GetActiveChildFrame() == nullptr)
        return 1;
    const auto* dropped = messages::DragRecordOf(lParam);
    StockUserInfo* stock = GetStockByCodeInfo(&dropped->code, TRUE);
    // Multi mode stores the dropped stock itself, because PickStock would gather the marked rows
    // instead. An unknown code leaves the array empty, and the dialog still closes.
    if (IsMode(SEL_MULTI) && pickedStocks != nullptr) {
        pickedStocks->RemoveAll();
        if (stock != nullptr)
            pickedStocks->Add(stock);
    } else {
        PickStock(stock);
    }
    CloseWithOK();
    return 1;
}

// A mark in either list is enough, so OK is available for a category before any stock is chosen.
void CDlgSelStock::EnableOK() {
    const BOOL marked = m_categories.GetSelectionMark() >= 0 || m_stocks.GetSelectionMark() >= 0;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(marked);
}

void CDlgSelStock::OnLButtonDown(UINT, CPoint) {
    SetFocus();
}

void CDlgSelStock::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    Layout();
}

void CDlgSelStock::Layout() {
    // WM_SIZE can arrive before the data exchange has attached the controls; there is nothing to
    // place then.
    if (m_tabs.GetSafeHwnd() == nullptr)
        return;
    constexpr int kMargin = 2;
    constexpr int kGap = 4;
    // The template's sizes, measured once.
    static const struct TemplateSizes {
        int tabHeight = 0;
        int categoryWidth = 0;
        CSize button;
    } sizes = [this] {
        // Runs on the first call that passes the check above, before the moves below change these
        // controls. Being static, the sizes also serve the dialogs opened later.
        TemplateSizes measured;
        CRect rect;
        m_tabs.GetWindowRect(&rect);
        measured.tabHeight = rect.Height();
        m_categories.GetWindowRect(&rect);
        measured.categoryWidth = rect.Width();
        GetDlgItem(IDOK)->GetWindowRect(&rect);
        measured.button = rect.Size();
        return measured;
    }();
    CRect client;
    GetClientRect(&client);
    // Works from the bottom right corner. With a 600 by 400 client area and 75 by 23 buttons,
    // Cancel spans 523 to 598 across and 375 to 398 down, OK lies 79 further left at 444 to 519,
    // and the lists end at 371.
    const CRect cancel(client.right - kMargin - sizes.button.cx, client.bottom - kMargin - sizes.button.cy,
                       client.right - kMargin, client.bottom - kMargin);
    CRect ok = cancel;
    ok.OffsetRect(-(sizes.button.cx + kGap), 0);
    GetDlgItem(IDCANCEL)->MoveWindow(&cancel);
    GetDlgItem(IDOK)->MoveWindow(&ok);
    m_tabs.MoveWindow(kMargin, kMargin, client.Width() - 2 * kMargin, sizes.tabHeight);
    const int top = kMargin + sizes.tabHeight + kGap;
    const int bottom = cancel.top - kGap;
    // Category-only mode has no stock list, so the categories take the whole width between the
    // margins.
    const int categoryWidth = IsMode(SEL_CATEGORY_ONLY) ? client.Width() - 2 * kMargin : sizes.categoryWidth;
    const CRect categories(kMargin, top, kMargin + categoryWidth, bottom);
    m_categories.MoveWindow(&categories);
    m_blockTree.MoveWindow(&categories);
    if (!IsMode(SEL_CATEGORY_ONLY))
        m_stocks.MoveWindow(categories.right + kGap, top, client.right - kMargin - categories.right - kGap,
                            bottom - top);
}
