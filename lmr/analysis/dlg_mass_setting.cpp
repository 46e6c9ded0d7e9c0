/*
 * Reads, checks and shows the large-order band for both the modal dialog here and the stand-alone
 * window, which shares the free functions. EditMassBand lends the dialog a local pair, and OnOK
 * writes to it once the typed numbers pass the check; the grid then stores the band and asks
 * again. Apart from the band, the dialog owns a list of stock ranges that a registered message
 * hands out or replaces.
 */
#include "lmr/analysis/dlg_mass_setting.h"

#include "common/messages/registered_messages.h"
#include "lmr/analysis/grid_mass_data.h"
#include "lmr/analysis/stock_area_copies.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

namespace {

const platform::DialogResource massSettingTemplate(platform::DialogTemplate{
    CDlgMassSetting::kTemplateId,
    "大单级别设置",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    250,
    80,
    "MS Shell Dlg",
    9,
    {
        {-1, "Button", "大单级别(单位:百手)", WS_VISIBLE | BS_GROUPBOX, 6, 4, 238, 44},
        {-1, "Static", "大于等于", WS_VISIBLE | SS_LEFT, 12, 22, 34, 12},
        {CDlgMassSetting::kLowerEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 48, 20, 40, 14},
        {-1, "Static", "百手且小于", WS_VISIBLE | SS_LEFT, 92, 22, 44, 12},
        {CDlgMassSetting::kUpperEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 138, 20, 40, 14},
        {-1, "Static", "百手的所有大单", WS_VISIBLE | SS_LEFT, 182, 22, 58, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 126, 58, 54, 16},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 188, 58, 54, 16},
    }});

constexpr WPARAM kReplaceAreas = 1;
constexpr WPARAM kHandOutAreas = 3;

} // namespace

// The flags tell a typed 0 from an edit that holds no number, as GetDlgItemInt returns 0 for both.
// Reading signed lets -5 arrive as a number and be refused by the band check.
std::optional<std::pair<int, int>> TypedMassBand(const CWnd& dialog) {
    BOOL lowerRead = FALSE;
    BOOL upperRead = FALSE;
    const int lower = static_cast<int>(dialog.GetDlgItemInt(CDlgMassSetting::kLowerEdit, &lowerRead, TRUE));
    const int upper = static_cast<int>(dialog.GetDlgItemInt(CDlgMassSetting::kUpperEdit, &upperRead, TRUE));
    if (!lowerRead || !upperRead)
        return std::nullopt;
    return std::pair{lower, upper};
}

void ShowMassBand(CWnd& dialog, SHORT lower, SHORT upper) {
    // The cast to UINT keeps the sign pattern and TRUE reads it back as signed, so a bound of -1
    // shows as -1.
    dialog.SetDlgItemInt(CDlgMassSetting::kLowerEdit, static_cast<UINT>(lower), TRUE);
    dialog.SetDlgItemInt(CDlgMassSetting::kUpperEdit, static_cast<UINT>(upper), TRUE);
}

const char* MassBandError(int lower, int upper) {
    // Order is tested before range, so 20 and 10 get the order message, while 3 and 10 pass here
    // and get the range message. Equal bounds are refused because the upper one is exclusive: at
    // least 10 and below 10 holds nothing.
    if (lower >= upper)
        return "您设置的区间不是有效区间，右区间必须大于左区间！";
    if (!CGridMassData::IsValidBand(lower, upper))
        return "您设置的区间不是有效区间，有效区间为：〔4 - 30000 百手〕";
    return nullptr;
}

bool CheckMassBand(HWND owner, int lower, int upper) {
    const char* error = MassBandError(lower, upper);
    if (error == nullptr)
        return true;
    ::MessageBox(owner, error, "错误", MB_OK | MB_ICONERROR);
    return false;
}

CString MassBandHeadText(SHORT lower, SHORT upper) {
    CString text;
    // The products are computed as int, so the largest bound, 30000, gives 3000000 without
    // overflowing a short.
    text.Format(" >= %i手 < %i手的大单", lower * 100, upper * 100);
    return text;
}

CDlgMassSetting::CDlgMassSetting(SHORT* band, CWnd* parent) : CZovBaseDialog(kTemplateId, parent), m_band(band) {}

CDlgMassSetting::~CDlgMassSetting() {
    FreeAreas();
}

// The dialog owns the areas its list points to. Emptying the list after deleting them leaves no
// dangling pointers and makes a second call harmless.
void CDlgMassSetting::FreeAreas() {
    for (INT_PTR i = 0; i < m_areas.GetSize(); ++i)
        delete m_areas[i];
    m_areas.RemoveAll();
}

BOOL CDlgMassSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (m_band != nullptr)
        ShowMassBand(*this, m_band[0], m_band[1]);
    return TRUE;
}

void CDlgMassSetting::OnOK() {
    const std::optional<std::pair<int, int>> band = TypedMassBand(*this);
    // Returning without ending the dialog keeps it open, with the typed text left for correction.
    if (!band)
        return;
    // Checked as typed, before narrowing to the shorts the band is kept in.
    if (!CheckMassBand(GetSafeHwnd(), band->first, band->second))
        return;
    if (m_band != nullptr) {
        m_band[0] = static_cast<SHORT>(band->first);
        m_band[1] = static_cast<SHORT>(band->second);
    }
    EndWithResult(IDOK);
}

LRESULT CDlgMassSetting::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage())
        return CZovBaseDialog::WindowProc(message, wParam, lParam);
    // Hands out the live list, not a copy: the address holds while the dialog exists, and the
    // areas in it are deleted by the next replacement.
    if (wParam == kHandOutAreas)
        return reinterpret_cast<LRESULT>(&m_areas);
    if (wParam != kReplaceAreas || lParam == 0)
        return 0;
    // The caller may hand back this very list: copy before freeing.
    const std::vector<StockArea> copies =
        CopyStockAreas(*reinterpret_cast<const CArray<StockArea*, StockArea*>*>(lParam));
    FreeAreas();
    for (const StockArea& area : copies)
        m_areas.Add(new StockArea(area));
    return 1;
}

int EditMassBand(CGridMassData& grid, CWnd* parent) {
    // The dialog works on this local pair, so Cancel leaves the grid's band, the stored band and
    // the listed trades as they were.
    SHORT band[2] = {grid.Settings().lowerBound, grid.Settings().upperBound};
    CDlgMassSetting dialog(band, parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    grid.SaveBand(band[0], band[1]);
    grid.RequestMassData(2);
    return 1;
}
