/*
 * Offers market kinds and blocks as a list of tickable rows and turns the ticks into a range or
 * into the favourites section. m_mode and m_owner choose the path: OnInitDialog fills and ticks
 * the rows for that mode, and OnOK confirms through the matching method. The list is the working
 * state: a row's image is its tick and its item data is the area code, and both the shown text and
 * the result are collected from the ticked rows afresh. In range mode the owner window is asked
 * for the current range at the start and sent the new one at the end, both by synchronous
 * messages.
 */
#include "lmr/tools/blocks/dlg_inclued_stock.h"

#include "lmr/tools/blocks/definition_files.h"
#include "lmr/tools/blocks/list_rows.h"

#include "lmr/analysis/formula_calc.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_area.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr BYTE kRangeListKind = 18;
// Item data of a block row, where a market kind's row holds its market. It is widened to DWORD_PTR
// when stored and cast back to LONG when read, which gives -1 again for the comparison with an
// area's code.
constexpr LONG kBlockArea = -1;
constexpr WPARAM kCurrentRange = 3;
constexpr WPARAM kNewRange = 1;
// The markets whose kinds a range offers, in this order.
constexpr WORD kRangeMarkets[] = {0x1100, 0x1200, 0x4100, 0x4200, 0x4300, 0x4500};
constexpr DWORD kRangeLabelStyle = WS_VISIBLE | SS_LEFT;

// The list allows one selected row, yet any number of ticks, because a tick is the row's image and
// not its selection. The search box moves the selection and leaves the ticks alone.
const platform::DialogResource rangeTemplate(TerminalDialogTable(
    CDlgIncluedStock::kTemplateId, "选择范围", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 220,
    {
        {IDC_STATIC, "Static", "查找：", kRangeLabelStyle, 6, 8, 26, 10},
        {CDlgIncluedStock::kSearchEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 34,
         6, 160, 13},
        {CDlgIncluedStock::kTickedText, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 6,
         22, 188, 13},
        {CDlgIncluedStock::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
             LVS_SHOWSELALWAYS,
         6, 38, 188, 136},
        {IDC_STATIC, "Static", "快键提示: Shift+A   清空选择", kRangeLabelStyle, 6, 178, 120, 10},
        {IDC_STATIC, "Static", " Ctrl+A   选择所有", kRangeLabelStyle, 6, 190, 120, 10},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 202, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 144, 202, 50, 14},
    }));

using Range = CArray<StockArea*, StockArea*>;

// The ticked rows as a range the dialog owns.
struct TickedRange {
    // CollectCheckedListItems fills areas with StockArea objects that this struct then owns. The
    // range holds the same pointers in the same order, so it is valid only as long as the
    // TickedRange lives.
    explicit TickedRange(CListCtrl& list) {
        std::vector<StockArea*> areas;
        CZovListCtrlBase::CollectCheckedListItems(list, areas);
        for (StockArea* area : areas) {
            owned.emplace_back(area);
            range.Add(area);
        }
    }
    std::vector<std::unique_ptr<StockArea>> owned;
    Range range;
};

} // namespace

IMPLEMENT_DYNAMIC(CDlgIncluedStock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgIncluedStock, CZovBaseDialog)
ON_CONTROL(EN_CHANGE, CDlgIncluedStock::kSearchEdit, &CDlgIncluedStock::OnSearchChanged)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgIncluedStock::OnTickChanged)
END_MESSAGE_MAP()

CDlgIncluedStock::CDlgIncluedStock(CWnd* owner) : CZovBaseDialog(kTemplateId, owner), m_owner(owner) {}

void CDlgIncluedStock::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

// The base call comes first because it attaches m_list through DoDataExchange, and the list calls
// below need the control. m_mode is read here, so a caller has to set it before the dialog runs.
// Without an owner the list stays empty.
BOOL CDlgIncluedStock::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetListKind(kRangeListKind);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    if (m_owner == nullptr)
        return TRUE;
    if (m_mode == kFavouritesMode)
        FillFavouriteRows();
    else
        FillRangeRows();
    return TRUE;
}

// The tick is kept as the row's image index, 1 for ticked and 0 for not, so only LVIF_IMAGE is in
// the mask and the text and item data stay as they are.
void CDlgIncluedStock::SetTick(int row, bool ticked) {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = ticked ? 1 : 0;
    m_list.SetItem(&item);
}

// Both modes use this. Rows go after those already present, so in range mode the blocks follow the
// market kinds.
void CDlgIncluedStock::AppendBlockRows() {
    CStringArray blocks;
    GetPublicData()->EnumBlocks(BlockFiles, &blocks, nullptr, CString());
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), blocks[i], 0);
        m_list.SetItemData(row, static_cast<DWORD_PTR>(kBlockArea));
    }
}

void CDlgIncluedStock::FillRangeRows() {
    for (WORD market : kRangeMarkets) {
        const CUOBourseInfo* bourse = GetBourseInfo(market);
        if (bourse == nullptr)
            continue;
        // The count comes from the registry entry, so it is held within the bounds of the kinds
        // array before it is used as a loop limit.
        const int kinds = std::clamp<int>(bourse->kindCount, 0, static_cast<int>(std::size(bourse->kinds)));
        for (int k = 0; k < kinds; ++k) {
            const MarketKindEntry& kind = bourse->kinds[k];
            // The name is a fixed-size field that may fill its array with no terminator, hence the
            // bounded length.
            CString name(kind.name, static_cast<int>(strnlen(kind.name, sizeof kind.name)));
            // The blank test trims a copy, so the row keeps the name with its leading spaces.
            // Kinds without instruments get no row.
            if (CString(name).TrimLeft().IsEmpty() || kind.stockCount <= 0)
                continue;
            const int row = m_list.InsertItem(m_list.GetItemCount(), name, 0);
            m_list.SetItemData(row, kind.market);
        }
    }
    AppendBlockRows();
    // The range belongs to the owner and is only read here. A null answer means there is none, and
    // no row is ticked.
    const auto* current = reinterpret_cast<const Range*>(
        m_owner->SendMessage(messages::CompileDataMessage(), kCurrentRange, reinterpret_cast<LPARAM>(this)));
    if (current == nullptr)
        return;
    // An area ticks the row of its kind whose text its own text begins with.
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const LONG kind = static_cast<LONG>(m_list.GetItemData(row));
        const CString text = m_list.GetItemText(row, 0);
        for (INT_PTR i = 0; i < current->GetSize(); ++i) {
            const StockArea* area = current->GetAt(i);
            // The codes must match as well, so a block never ticks a market kind of the same name.
            // An area "银行" with code -1 ticks the block row "银行"; an area "银" does not, being
            // shorter than the row's text.
            if (area != nullptr && area->code == kind && area->name.Find(text) == 0)
                SetTick(row, true);
        }
    }
}

void CDlgIncluedStock::FillFavouriteRows() {
    AppendBlockRows();
    CStringArray favourites;
    ReadStandingDefinitions(kFavouritesSection, &favourites);
    // Both sides are trimmed and then compared whole, unlike the prefix match of range mode, so
    // stray spaces in the file do not cost a block its tick.
    for (INT_PTR i = 0; i < favourites.GetSize(); ++i)
        favourites[i].Trim();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CString name = m_list.GetItemText(row, 0);
        name.Trim();
        for (INT_PTR i = 0; i < favourites.GetSize(); ++i)
            if (favourites[i] == name)
                SetTick(row, true);
    }
}

// Ignores messages meant for another window or naming no existing row. The text is rebuilt from
// all ticks instead of being patched, which keeps it in row order and empties it when the last
// tick goes.
LRESULT CDlgIncluedStock::OnTickChanged(WPARAM wParam, LPARAM lParam) {
    const auto* changed = reinterpret_cast<const LVITEM*>(lParam);
    if (wParam != reinterpret_cast<WPARAM>(this) || changed == nullptr || changed->iItem < 0 ||
        changed->iItem >= m_list.GetItemCount())
        return 0;
    const TickedRange ticked(m_list);
    CString text;
    for (INT_PTR i = 0; i < ticked.range.GetSize(); ++i)
        text += ticked.range[i]->name + ";";
    SetDlgItemText(kTickedText, text);
    return 0;
}

void CDlgIncluedStock::OnSearchChanged() {
    CString typed;
    GetDlgItemText(kSearchEdit, typed);
    // The first row that begins with the typed text is selected. When none does, the selection
    // stays where it was.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemText(row, 0).Find(typed) == 0) {
            SelectListRow(m_list, row);
            return;
        }
}

void CDlgIncluedStock::OnOK() {
    if (m_owner != nullptr && m_mode == kFavouritesMode)
        ConfirmFavourites();
    else if (m_owner != nullptr)
        ConfirmRange();
    else
        CZovBaseDialog::OnOK();
}

void CDlgIncluedStock::ConfirmRange() {
    TickedRange ticked(m_list);
    // An empty range is refused: the dialog stays open, and neither the instrument list nor the
    // owner is touched.
    if (ticked.range.GetSize() == 0) {
        ::MessageBox(m_hWnd, "对不起，您还没有选取分类，请重新选择！", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    // The instrument list is rebuilt before the owner hears of the range, so it is up to date when
    // the owner handles the message. The areas are freed when this method returns, so the owner
    // has to copy what it wants to keep.
    BuildAreaCodeList(&ticked.range);
    m_owner->SendMessage(messages::CompileDataMessage(), kNewRange, reinterpret_cast<LPARAM>(&ticked.range));
    CZovBaseDialog::OnOK();
}

void CDlgIncluedStock::ConfirmFavourites() {
    const TickedRange ticked(m_list);
    const CString file = UserBlockDefinitionsFile();
    // A null key removes the whole section, so blocks that lost their tick disappear. The ticked
    // names are then added one by one in row order; with no ticks the section stays empty, which
    // is accepted here, unlike in range mode.
    GetPublicData()->WriteSetting(kFavouritesSection, nullptr, nullptr, file, CString());
    for (INT_PTR i = 0; i < ticked.range.GetSize(); ++i)
        GetPublicData()->EditSettingKey(ticked.range[i]->name, kFavouritesSection, file, 2, nullptr, nullptr);
    CZovBaseDialog::OnOK();
}
