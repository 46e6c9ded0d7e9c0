#pragma once
// The parameter dialogs of the two Gann chart objects: "江恩正方参数设置" for the square and
// "江恩六角参数设置" for the hexagon. Each shows the caller's record, checks the typed numbers on
// OK (a refused one names itself and keeps the dialog open) and writes the values back.
#include "lmr/chart/drawing/lines/draw_gann_base.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"

// A typed number: blanks around it are cut; it passes when every other character is a digit, a sign
// or (with decimals) a point, and is then read by its leading number (empty reads as 0).
bool ReadGannNumber(CString text, bool decimals, double* out);

class CDlgGannSquareParam : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10144,
        kStartPrice = 10295,
        kStep = 10296,
        kGridCount = 10297,
        kAlgorithm = 10042,
        kArrangement = 10043,
        kShowNumbers = 10131,
    };
    CDlgGannSquareParam(CWnd* parent, GannSquareSettings* record);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    GannSquareSettings* m_record;
    CComboBox m_step;
    CComboBox m_grid;
    CComboBox m_algorithm;
    CComboBox m_arrangement;
};

class CDlgGannHexagon : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10146, kStartDate = 10132, kStartPrice = 10036, kCoefficient = 10042 };
    CDlgGannHexagon(CWnd* parent, GannHexagonSettings* record);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    GannHexagonSettings* m_record;
    CDateTimeCtrl m_date;
    CComboBox m_coefficient;
};

// The dialog of the kind (112 the square's, 113 the hexagon's) over its record; 1 when confirmed.
int EditGannParameters(CWnd* parent, int kind, void* record);
