#pragma once
// "公式选择": the user picks a formula from the formula trees. Opened by a request of the program, the
// pick goes back through the request or to a target window. Opened by the combined-condition panels
// on a copy of one of their conditions, the pick becomes a whole condition: formula, period, line or
// field, comparison and values, which the panel copies back after OK.
#include "formix/editor/edit_eidolon.h"
#include "formix/editor/exp_tab_ctrl.h"
#include "formix/picking/condition_editor.h"

#include "common/controls/zov_base_dialog.h"
#include "common/formula/selection_conditions.h"

struct CTreeGroup;
struct ExpressRequest;

class CDlgFormulaBrowser : public CZovBaseDialog, public ConditionControlIds {
    DECLARE_DYNAMIC(CDlgFormulaBrowser)
public:
    static constexpr UINT kTemplate = 7003;
    static constexpr int kTabs = 1080;
    static constexpr int kSpriteArea = 1093;
    static constexpr int kFrame = 1094;
    static constexpr int kPeriodLabel = 1590;
    static constexpr int kPeriodList = 1194;
    static constexpr int kFind = 7003;
    static constexpr int kEditFormula = 1073;
    static constexpr int kNotes = 1077;
    static constexpr int kSpriteId = 1095;

    static constexpr BYTE kModePick = 0;
    static constexpr BYTE kModeCondition = 1;

    // request: the program's request in pick mode; null for the condition mode.
    CDlgFormulaBrowser(CWnd* pParent, ExpressRequest* request);

    // The condition mode on a copy of the condition; Condition() holds the edited one after OK.
    void EditCondition(const SingleSelCondition& condition);
    const SingleSelCondition& Condition() const { return m_condition; }
    HWND Target() const { return m_target; }
    CTreeCtrlFormula* Tree() { return m_tabs.GetTree(); }
    CEditEidolon& Sprite() { return m_sprite; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnTreeSelection(WPARAM kind, LPARAM data);
    afx_msg LRESULT OnDragData(WPARAM code, LPARAM data);
    afx_msg void OnCompareChanged();
    afx_msg void OnFind();
    afx_msg void OnEditFormula();
    afx_msg void OnNotes();
    DECLARE_MESSAGE_MAP()

private:
    void CopyPickTrees();
    void CopyConditionTrees();
    void SelectStartingCondition();
    void HideConditionControls();
    void Show(std::initializer_list<int> ids, bool show);
    void ChooseFormula(CExpression* formula);
    void ChooseFieldRoot();
    void ApplyCompareTable();
    CExpression* SelectedFormula();
    void HandPick(CExpression* formula);
    LRESULT SendTarget(UINT message, WPARAM code, LPARAM data) const;

    BYTE m_mode = kModePick;
    ExpressRequest* m_request;
    HWND m_target;
    SingleSelCondition m_condition;
    CExpTabCtrl m_tabs;
    CComboBox m_periods;
    CComboBox m_lines;
    CComboBox m_compares;
    CComboBox m_firstValues;
    CComboBox m_secondValues;
    ConditionEditor m_editor{&m_periods, m_lines, m_compares, m_firstValues, m_secondValues};
    CEditEidolon m_sprite;
    // The formula search this window opened, while its window lives.
    CZovBaseDialog* m_find = nullptr;
};
