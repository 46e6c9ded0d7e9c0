/*
 * Edits the shared settings record in place: one list of day counts for each tab, and the
 * algorithm mode. Changes go straight into the record and the active page's chart is redrawn, so
 * there is nothing to confirm on closing. Adding and deleting both change the list and its count,
 * compact it, refill the list box, redraw the chart and save, in that order. A row carries its
 * slot number, which compaction can shift, hence the refill.
 */
#include "lmr/tools/chart/move_cost_dlg.h"

#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/info/web/prompt_for_text.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/output_line.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr DWORD kListStyle =
    WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr int kRowHeight = 18;
// Longer than any history a chart holds: a count beyond it is a typing slip.
constexpr LONG kLongestDays = 10000;
// The pane of a page that draws the distribution.
constexpr int kKLinePane = 4;
constexpr int kDigitsOnly = 8192;

const platform::DialogResource moveCostTemplate(TerminalDialogTable(
    CMoveCostDlg::kTemplateId, "成本分布设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 196,
    {
        {-1, "Button", "当日成本算法", BS_GROUPBOX | WS_VISIBLE, 6, 4, 208, 30},
        {CMoveCostDlg::kEvenRadio, "Button", "平均分布",
         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 16, 16, 80, 12},
        {CMoveCostDlg::kTriangleRadio, "Button", "三角形分布", BS_AUTORADIOBUTTON | WS_VISIBLE, 110, 16, 90,
         12},
        {CMoveCostDlg::kTabs, "SysTabControl32", "", WS_TABSTOP | WS_VISIBLE, 6, 40, 208, 130},
        {CMoveCostDlg::kDayList, "ListBox", "", kListStyle, 12, 58, 140, 106},
        {CMoveCostDlg::kAddButton, "Button", "添加", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 158, 58, 50,
         14},
        {CMoveCostDlg::kDeleteButton, "Button", "删除", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 158, 78, 50,
         14},
        {IDCANCEL, "Button", "关闭", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 164, 176, 50, 14},
    }));

// What each tab edits of the settings record.
struct DayListOfTab {
    // Points into the live settings record, as count does, so a write through it changes the
    // settings at once.
    LONG* days;
    LONG* count;
    COLORREF base;
    const char* suffix;
};

// Tab 0 selects the daysBefore list and any other number the daysAfter list. The base colour comes
// from the chart colour table, with red or blue standing in when the table has no entry.
DayListOfTab DayListOf(int tab) {
    MoveCostData& data = *GetMoveCostGlobal();
    const char* colourName = tab == 0 ? "火焰山" : "活跃度";
    const ColorProperty* entry = FindChartColor(colourName);
    const COLORREF fallback = tab == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    const COLORREF base = entry != nullptr ? entry->colour : fallback;
    return tab == 0 ? DayListOfTab{data.daysBefore, &data.countBefore, base, "前"}
                    : DayListOfTab{data.daysAfter, &data.countAfter, base, "内"};
}

// The colour a slot's band is drawn in, shown beside the slot's row.
COLORREF SlotColour(int slot, COLORREF base) {
    // The flame form numbers its bands from 1, so slot 0 is passed as 1 there and as 0 otherwise.
    MoveCostParam band{static_cast<BYTE>(IsChartOption(kChipFlameForm) ? slot + 1 : slot), base};
    ColorMoveCostBand(&band, base);
    return band.color;
}

// The chart of the active page draws its distribution again with the settings in force.
void RefreshActiveDistribution() {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return;
    // The cast gives null for an empty pane or one of another type, and then nothing is redrawn.
    if (auto* pane = dynamic_cast<CCutTechAnalysis*>(page->GetMainCut(kKLinePane)))
        pane->RefreshCostDistribution(nullptr, -1);
}

} // namespace

// Expects kMaxDays entries with -1 in the unused slots. Sorting moves the -1 entries to the front,
// so the used ones are the last count entries, which are then copied to the start. For example,
// 20, 5, -1, ... with count 2 becomes 5, 20, -1, ... The count must already reflect the change, as
// entries beyond it are dropped.
void CompactMoveCostDays(LONG* days, LONG count) {
    std::sort(days, days + CMoveCostDlg::kMaxDays);
    count = std::clamp<LONG>(count, 0, CMoveCostDlg::kMaxDays);
    std::copy(days + CMoveCostDlg::kMaxDays - count, days + CMoveCostDlg::kMaxDays, days);
    std::fill(days + count, days + CMoveCostDlg::kMaxDays, -1);
}

// Returns 0 for text that is not a usable day count. "30" gives 30, while "0", "abc" and "10001"
// all give 0.
LONG ParseMoveCostDays(const char* text) {
    // strtol sets errno on overflow but doesn't reset it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long days = std::strtol(text, nullptr, 10);
    return errno == 0 && days > 0 && days <= kLongestDays ? static_cast<LONG>(days) : 0;
}

BEGIN_MESSAGE_MAP(CMoveCostDlg, CZovBaseDialog)
ON_NOTIFY(TCN_SELCHANGE, CMoveCostDlg::kTabs, &CMoveCostDlg::OnTabChange)
ON_COMMAND(CMoveCostDlg::kAddButton, &CMoveCostDlg::OnAdd)
ON_COMMAND(CMoveCostDlg::kDeleteButton, &CMoveCostDlg::OnDelete)
ON_COMMAND(CMoveCostDlg::kEvenRadio, &CMoveCostDlg::OnEven)
ON_COMMAND(CMoveCostDlg::kTriangleRadio, &CMoveCostDlg::OnTriangle)
END_MESSAGE_MAP()

CMoveCostDlg::CMoveCostDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CMoveCostDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kDayList, m_list);
}

BOOL CMoveCostDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetItemHeight(0, kRowHeight);
    m_tabs.InsertItem(0, "火焰山", 58);
    m_tabs.InsertItem(1, "活跃度", 59);
    RefreshActiveDistribution();
    // Opens on the first tab when either chip form is shown, otherwise on the second. Selecting a
    // tab from code sends no TCN_SELCHANGE, so the list is filled here by hand.
    if (IsChartOption(kChipFlameForm) || IsChartOption(kChipPlainForm)) {
        FillList(0);
    } else {
        m_tabs.SetCurSel(1);
        FillList(1);
    }
    // Mode 1 checks the triangle button; every other value shows as even.
    CheckRadioButton(kEvenRadio, kTriangleRadio,
                     GetMoveCostGlobal()->mode == 1 ? kTriangleRadio : kEvenRadio);
    return TRUE;
}

void CMoveCostDlg::FillList(int tab) {
    m_list.ResetContent();
    m_list.DeleteAllItemData();
    const DayListOfTab list = DayListOf(tab);
    // Limits a stored count that is out of range, so the loop stays inside the array.
    const int count = std::clamp<LONG>(*list.count, 0, kMaxDays);
    for (int slot = 0; slot < count; ++slot) {
        if (list.days[slot] < 0)
            continue;
        CUOListBox::ListData row;
        row.type = CUOListBox::kFixedSwatchRow;
        // The slot is kept in the row because skipped negative entries can make row and slot
        // numbers differ.
        row.id = static_cast<DWORD>(slot);
        row.value1 = static_cast<int>(SlotColour(slot, list.base));
        row.text.Format("%i天%s成本分布", static_cast<int>(list.days[slot]), list.suffix);
        m_list.AddItem(row);
    }
}

void CMoveCostDlg::OnTabChange(NMHDR*, LRESULT* result) {
    const int tab = m_tabs.GetCurSel();
    if (tab == 0 || tab == 1)
        FillList(tab);
    if (result != nullptr)
        *result = 0;
}

void CMoveCostDlg::OnAdd() {
    const CString text =
        PromptForText("添加成本分布", "输入数值N，表示N天前（后）成本分布：", nullptr, nullptr, kDigitsOnly);
    if (text.IsEmpty())
        return;
    const LONG days = ParseMoveCostDays(text);
    if (days <= 0)
        return;
    // With no tab selected GetCurSel gives -1, which is treated as the first tab.
    const int tab = std::max(m_tabs.GetCurSel(), 0);
    const DayListOfTab list = DayListOf(tab);
    // Must come before the write below, which uses the count as its index.
    if (*list.count >= kMaxDays) {
        AfxMessageBox("现在最多只能设置10组数据", MB_OK);
        return;
    }
    // A day count already in the list is ignored without a message. Unused slots can't match,
    // since days is positive here.
    if (std::find(list.days, list.days + kMaxDays, days) != list.days + kMaxDays)
        return;
    *list.count = std::max<LONG>(*list.count, 0);
    // The new value goes behind the used ones and compaction sorts it in: adding 10 to 5, 20 gives
    // 5, 20, 10 and then 5, 10, 20.
    list.days[*list.count] = days;
    ++*list.count;
    CompactMoveCostDays(list.days, *list.count);
    FillList(tab);
    RefreshActiveDistribution();
    SaveMoveCostData();
}

void CMoveCostDlg::OnDelete() {
    const int row = m_list.GetCurSel();
    if (row < 0)
        return;
    // The slot is read before the row, and possibly its record, is removed.
    const CUOListBox::ListData* record = m_list.GetRecord(row);
    const int slot = record != nullptr ? static_cast<int>(record->id) : -1;
    m_list.DeleteItemAt(row);
    const int tab = std::max(m_tabs.GetCurSel(), 0);
    if (slot >= 0 && slot < kMaxDays) {
        const DayListOfTab list = DayListOf(tab);
        // Marking the slot -1 makes it sort in front of the kept values. Deleting slot 1 of 5, 10,
        // 20 leaves 5, -1, 20 with count 2, compacted to 5, 20.
        list.days[slot] = -1;
        *list.count = std::max<LONG>(*list.count - 1, 0);
        CompactMoveCostDays(list.days, *list.count);
        FillList(tab);
    }
    // Refilling rebuilt the rows, so the one above the deleted row is selected, or the first.
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(std::max(row - 1, 0));
    RefreshActiveDistribution();
    SaveMoveCostData();
}

void CMoveCostDlg::OnEven() {
    // Any value but 1 would show as even when the dialog opens again; this one is 2.
    GetMoveCostGlobal()->mode = 2;
    RefreshActiveDistribution();
}

void CMoveCostDlg::OnTriangle() {
    GetMoveCostGlobal()->mode = 1;
    RefreshActiveDistribution();
}
