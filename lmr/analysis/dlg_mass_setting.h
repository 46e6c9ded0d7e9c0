#pragma once
// The band of the large-order list: two bounds in hundreds of lots, checked on OK and written into
// the caller's pair only when valid. The stock ranges it keeps are handed out and replaced through
// "Compile Data" 3 and 1.
#include "common/controls/zov_base_dialog.h"
#include "common/formula/stock_area.h"
#include "platform/base/carray.h"

#include <optional>
#include <utility>

class CGridMassData;

class CDlgMassSetting : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10104;
    static constexpr int kLowerEdit = 10266;
    static constexpr int kUpperEdit = 10267;

    // band: the lower and upper bound the dialog shows and OK writes; may be null.
    CDlgMassSetting(SHORT* band, CWnd* parent);
    ~CDlgMassSetting() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    CArray<StockArea*, StockArea*>& Areas() { return m_areas; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FreeAreas();

    SHORT* m_band;
    CArray<StockArea*, StockArea*> m_areas;
};

// The lower and upper bound typed in a dialog's two band edits; none while either holds no number.
std::optional<std::pair<int, int>> TypedMassBand(const CWnd& dialog);
// Shows the bounds in a dialog's two band edits.
void ShowMassBand(CWnd& dialog, SHORT lower, SHORT upper);
// The message of a band that may not be taken, or null for a valid one.
const char* MassBandError(int lower, int upper);
// Shows the band's error in a box titled "错误"; false for an invalid band.
bool CheckMassBand(HWND owner, int lower, int upper);
// The panel's head: " >= %i手 < %i手的大单" in lots.
CString MassBandHeadText(SHORT lower, SHORT upper);
// The band dialog over a copy of the grid's band; on OK the grid takes and stores the band and asks
// again, forced. 1 when the band was taken.
int EditMassBand(CGridMassData& grid, CWnd* parent);
