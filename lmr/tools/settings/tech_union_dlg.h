#pragma once
// "指标组合设置": the stored indicator combinations (section "我的收藏夹" of the application
// profile). A combination's indicators can be replaced by a sub-chart formula chosen in the formula
// library and reordered; "缺省" is written when missing and cannot be edited here. OK stores the
// shown combination and, for "一图" to "六图", applies the stored combination of that place to the
// active page frame.
#include "common/controls/uo_property_page_base.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"

#include <vector>

class CExpression;

// One indicator row: its formula and the formulas drawn over it (none on this page).
struct TechWizardData {
    CExpression* formula = nullptr;
    std::vector<CExpression*> further;
};

class CTechUnionDlg : public CUOPropertyPageBase {
public:
    static constexpr UINT kTemplateId = 10091;
    static constexpr int kCombinationList = 10219;
    static constexpr int kIndicatorList = 10211;
    static constexpr int kChooseButton = 10462;
    static constexpr int kUpButton = 10208;
    static constexpr int kDownButton = 10209;
    // The "Compile Drag Data" code that applies a stored combination to the frame's page.
    static constexpr WPARAM kApplyCombination = 4104;

    explicit CTechUnionDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The row text of a formula: its name, with its description after a "-" when it has one.
    static CString RowText(const CExpression& formula);

protected:
    // The formula the user chooses in the formula library, or null.
    virtual CExpression* PickFormula();

    afx_msg void OnDestroy();
    afx_msg void LoadCombinationList();
    afx_msg void UpdateCombinationButtons();
    afx_msg void ChooseIndicator();
    afx_msg void OnUp() { MoveEntry(true); }
    afx_msg void OnDown() { MoveEntry(false); }
    DECLARE_MESSAGE_MAP()

private:
    void ClearCombinationList();
    void MoveEntry(bool up);
    void AddRow(CExpression* formula);
    // Stores the rows under the shown name (asking for one when none is shown); false when nothing
    // was stored.
    bool SaveCombination();
    // Adds a name to the combination list and selects it; false when it could not be added.
    bool AddCombinationName(const CString& name);
    bool IsReadOnly() const;
    CString ShownName() const;
    void Enable(int id, bool enable);

    CComboBox m_combinations;
    CListBox m_indicators;
};
