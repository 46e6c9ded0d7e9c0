/*
 * Runs the interval ranking dialog: it fills in dates, a ranking kind and instrument ranges, and
 * on OK sends them to the active page frame as one request. The ranges live in a process-wide
 * array, not in the dialog, so that the range chooser can read and replace them by message while
 * the dialog is open. Both OK and Cancel free that array, and the next opening fills it again from
 * the current page. The request only points at the array, so the frame has to use it before its
 * message returns.
 */
#include "lmr/tools/settings/phase_sort_item.h"

#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/library_formula_pick.h"
#include "lmr/tools/settings/picker_date.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/calc_job_param.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <memory>

namespace {

constexpr DWORD kPhaseRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPhaseLabel = SS_LEFT | WS_VISIBLE;
constexpr char kNoRange[] = "目前空，请选择";
// A range with this code is known by its name alone; OnInitDialog leaves that name as it is, while
// other codes have theirs looked up.
constexpr LONG kNamedBlock = -1;
constexpr WORD kShanghaiShares = 0x1101;
constexpr WORD kShenzhenShares = 0x1201;

// WS_GROUP on the first radio button starts the group in which the automatic buttons clear one
// another. Button 1163 lacks WS_VISIBLE, so it does not show, yet it keeps its place in
// kKindButtons. The formula line starts disabled, and ShowKind enables it for the user-defined
// kind.
const platform::DialogResource kPhaseSortTemplate(TerminalDialogTable(
    CPhaseSortItem::kTemplateId, "阶段排序", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 229, 153,
    {
        {IDC_STATIC, "Static", "起始日期", kPhaseLabel, 8, 10, 36, 10},
        {CPhaseSortItem::kStartPicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 46, 8, 70, 12},
        {IDC_STATIC, "Static", "终止日期", kPhaseLabel, 120, 10, 36, 10},
        {CPhaseSortItem::kEndPicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 156, 8, 66, 12},
        {IDC_STATIC, "Button", "排序类型", BS_GROUPBOX | WS_VISIBLE, 6, 26, 216, 54},
        {1336, "Button", "涨跌幅度", kPhaseRadio | WS_GROUP, 12, 38, 60, 10},
        {1877, "Button", "振荡幅度", kPhaseRadio, 80, 38, 60, 10},
        {1878, "Button", "换手率", kPhaseRadio, 150, 38, 60, 10},
        {1370, "Button", "量比幅度", kPhaseRadio, 12, 52, 60, 10},
        {1163, "Button", "成交额", BS_AUTORADIOBUTTON | WS_TABSTOP, 80, 52, 60, 10},
        {1164, "Button", "用户自定义", kPhaseRadio, 150, 52, 66, 10},
        {CPhaseSortItem::kFormulaText, "Static", "请确保历史数据完整!", kPhaseLabel | WS_DISABLED, 12, 66,
         204, 10},
        {IDC_STATIC, "Button", "股票范围：", BS_GROUPBOX | WS_VISIBLE, 6, 84, 216, 34},
        {CPhaseSortItem::kRangeText, "Static", kNoRange, kPhaseLabel, 12, 98, 150, 10},
        {CPhaseSortItem::kChooseRange, "Button", "选择范围", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 166, 96,
         50, 14},
        {IDC_STATIC, "Static", "请确保历史数据完整!", kPhaseLabel, 8, 124, 100, 10},
        {CPhaseSortItem::kExactExRights, "Button", "精确除权", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 8,
         138, 60, 10},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 118, 134, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 172, 134, 50, 14},
    }));

// The array holds plain pointers to ranges it owns, so they have to be deleted through EmptyRanges
// before the array itself goes.
std::unique_ptr<StockAreaArray> g_ranges;

// The first function answers an empty string while no array exists; the second frees what a dialog
// or a caller of Ranges() left.
const platform::RestingState kRangesState(
    "interval ranking ranges",
    [] { return g_ranges != nullptr ? std::string("the ranking ranges are kept") : std::string(); },
    [] { CPhaseSortItem::FreeRanges(); });

// RemoveAll only drops the pointers, so the ranges are deleted first.
void EmptyRanges(StockAreaArray& ranges) {
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
        delete ranges[i];
    ranges.RemoveAll();
}

// The caller owns the result. The name is passed as an argument and not as the format, so a
// percent sign in a block's name stays as it is.
StockArea* NewRange(const CString& name, LONG code) {
    auto* range = new StockArea;
    range->name.Format("%s", name.GetString());
    range->code = code;
    return range;
}

} // namespace

// The six radio buttons share one handler, which finds the chosen one by asking the buttons.
BEGIN_MESSAGE_MAP(CPhaseSortItem, CZovBaseDialog)
ON_COMMAND(1336, &CPhaseSortItem::OnKindChosen)
ON_COMMAND(1877, &CPhaseSortItem::OnKindChosen)
ON_COMMAND(1878, &CPhaseSortItem::OnKindChosen)
ON_COMMAND(1370, &CPhaseSortItem::OnKindChosen)
ON_COMMAND(1163, &CPhaseSortItem::OnKindChosen)
ON_COMMAND(1164, &CPhaseSortItem::OnKindChosen)
ON_COMMAND(CPhaseSortItem::kChooseRange, &CPhaseSortItem::OnChooseRange)
END_MESSAGE_MAP()

CPhaseSortItem::CPhaseSortItem(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    (void)kPhaseSortTemplate;
}

// The reference holds until FreeRanges; a later call makes a new, empty array.
StockAreaArray& CPhaseSortItem::Ranges() {
    if (g_ranges == nullptr)
        g_ranges = std::make_unique<StockAreaArray>();
    return *g_ranges;
}

void CPhaseSortItem::FreeRanges() {
    if (g_ranges != nullptr)
        EmptyRanges(*g_ranges);
    g_ranges.reset();
}

// Null empties the ranges, and null entries are skipped. If the given array is the one from
// Ranges() with 0x1101 and 0x1201, two copies are made, the originals are deleted and the copies
// take their place. The caller keeps ownership of what it passed.
void CPhaseSortItem::ReplaceRanges(const StockAreaArray* given) {
    // Copied first: the given array may hold the process's own ranges.
    std::vector<StockArea*> copies;
    for (INT_PTR i = 0; given != nullptr && i < given->GetSize(); ++i)
        if (const StockArea* range = (*given)[i])
            copies.push_back(NewRange(range->name, range->code));
    StockAreaArray& ranges = Ranges();
    EmptyRanges(ranges);
    for (StockArea* copy : copies)
        ranges.Add(copy);
}

BOOL CPhaseSortItem::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    StockAreaArray& ranges = Ranges();
    ShowKind(m_kind);
    m_startPicker.SubclassDlgItem(kStartPicker, this);
    m_endPicker.SubclassDlgItem(kEndPicker, this);
    const CTime now = CTime::GetCurrentTime();
    for (auto [picker, date] : {std::pair{&m_startPicker, m_start}, std::pair{&m_endPicker, m_end}}) {
        LimitToSettingsDays(*picker);
        picker->SetFormat("yyyy年MM月dd日");
        // A date that was not set shows as today. With neither set, the interval is a single day,
        // which OnOK accepts.
        const CTime shown = date.GetTime() != 0 ? date : now;
        picker->SetTime(&shown);
    }
    CPageFrameBase* frame = GetActiveChildFrame();
    // Without a frame the setup ends here: the range line keeps the template's text, and the check
    // box stays clear.
    if (frame == nullptr)
        return FALSE;
    // Defaults are added only to an empty array, so ranges put there before the dialog opened are
    // kept. They are the current instrument's market or, with no instrument, both share markets.
    if (CViewCutPage* page = frame->GetCurrentPage(); page != nullptr && ranges.GetSize() == 0) {
        if (const StockUserInfo* stock = page->GetCurrentStock(0)) {
            ranges.Add(NewRange("", stock->code.market));
        } else {
            ranges.Add(NewRange("", kShanghaiShares));
            ranges.Add(NewRange("", kShenzhenShares));
        }
    }
    CheckDlgButton(kExactExRights, BST_CHECKED);
    // Clearing the low four bits turns a kind within a market into the market itself: 0x1101 is
    // looked up as 0x1100 and 0x1201 as 0x1200.
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
        if (ranges[i]->code != kNamedBlock)
            ranges[i]->name = GetPublicData()->GetMarketName(static_cast<WORD>(ranges[i]->code & ~0xF));
    ShowRanges();
    return TRUE;
}

void CPhaseSortItem::ShowRanges() {
    CString text;
    const StockAreaArray& ranges = Ranges();
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
        text += (i > 0 ? "," : "") + ranges[i]->name;
    SetDlgItemText(kRangeText, ranges.GetSize() > 0 ? text : CString(kNoRange));
}

// The result is an index into both kKindButtons and kSortKinds, so the two must keep the same
// order. With no button checked, the last known kind stands.
int CPhaseSortItem::CheckedKind() const {
    for (int i = 0; i < 6; ++i)
        if (IsDlgButtonChecked(kKindButtons[i]) == BST_CHECKED)
            return i;
    return m_kind;
}

// Each button is set explicitly because CheckDlgButton, unlike a click, does not clear the others
// of the group.
void CPhaseSortItem::ShowKind(int kind) {
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kKindButtons[i], i == kind ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* text = GetDlgItem(kFormulaText))
        text->EnableWindow(kind == kUserDefinedKind);
}

// Virtual so that the choice can be answered without opening the library. The dialog keeps the
// pointer and never deletes it, so the formula has to live until OK has sent the request.
CExpression* CPhaseSortItem::PickFormula() {
    return PickLibraryFormula();
}

void CPhaseSortItem::OnKindChosen() {
    // Remembered before m_kind changes, as the way back when no formula is picked. From kind 1, a
    // click on the user-defined button gives previous 1 and kind 5; a null formula restores 1.
    // Clicked again while already at 5, a null formula leaves kind 5 and the earlier formula.
    m_previousKind = m_kind;
    m_kind = CheckedKind();
    ShowKind(m_kind);
    if (m_kind != kUserDefinedKind)
        return;
    if (CExpression* formula = PickFormula()) {
        m_formula = formula;
        SetDlgItemText(kFormulaText, formula->GetName() + "-" + formula->GetDescribe());
    } else {
        m_kind = m_previousKind;
        ShowKind(m_kind);
    }
    SetFocus();
}

void CPhaseSortItem::OnChooseRange() {
    // The frame gets the dialog's own pointer, through which a chooser can reach the messages
    // handled in WindowProc.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(messages::CompileDataMessage(), 2, reinterpret_cast<LPARAM>(this));
}

void CPhaseSortItem::OnOK() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    const int start = PickerDateNumber(m_startPicker);
    const int end = PickerDateNumber(m_endPicker);
    // The dates are numbers such as 20240302, so comparing them compares the days. On refusal the
    // dialog stays open and its ranges are untouched.
    if (end < start) {
        ::MessageBox(m_hWnd, "起始时间设置错误", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    PhaseSortRequest request{};
    request.endDate = end;
    request.beginDate = start;
    // Kinds 0 and 4 both map to kIntervalRiseCommand, so the frame cannot tell them apart.
    request.kind = kSortKinds[CheckedKind()];
    request.exactExRights = IsDlgButtonChecked(kExactExRights) == BST_CHECKED ? 1 : 0;
    request.ranges = &Ranges();
    request.condition = m_formula;
    frame->SendMessage(messages::CompileDataMessage(), kPhaseSortRequest, reinterpret_cast<LPARAM>(&request));
    // Only after SendMessage has returned, since the request points at this array and not at a
    // copy.
    FreeRanges();
    CZovBaseDialog::OnOK();
}

void CPhaseSortItem::OnCancel() {
    FreeRanges();
    CZovBaseDialog::OnCancel();
}

// Code 1 copies the sender's ranges and refreshes the range line. Code 3 returns the address of
// the live array, whose entries are deleted by the next replacement or when the dialog closes.
// Other codes answer 0.
LRESULT CPhaseSortItem::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CompileDataMessage()) {
        if (wParam == kReplaceRanges) {
            ReplaceRanges(reinterpret_cast<const StockAreaArray*>(lParam));
            ShowRanges();
            return 0;
        }
        return wParam == kRangesAsked ? reinterpret_cast<LRESULT>(&Ranges()) : 0;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}
