#pragma once
// "引入公式": the formulas of a formula file to import, or of the manager's trees to export, in a
// tree with check boxes; the selected formula's description, usage notes and source beside it. An
// import goes into a map of the dialog's own and reaches the manager's trees only on OK, after the
// user chose how formulas whose names the system already has come in.
#include "formix/editor/formula_import_manager.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/controls/zov_base_dialog.h"

class CMapVariabile;
class TavExpressList;

class CDlgFormulaImportExport : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgFormulaImportExport)
public:
    static constexpr UINT kTemplate = 307;
    static constexpr int kTree = 1557;
    static constexpr int kDescription = 1089;
    static constexpr int kNotes = 1004;
    static constexpr int kSource = 1053;
    static constexpr int kShowSystemFormula = 1452;
    static constexpr int kHint = 1566;

    explicit CDlgFormulaImportExport(CWnd* pParent);
    ~CDlgFormulaImportExport() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CTreeCtrlFormula& Tree() { return m_tree; }

    IFormulaImportManager* m_manager = nullptr;
    // Another program's records, read by the manager; they stay the caller's.
    TavExpressList* m_foreignRecords = nullptr;
    CString m_filePath;
    // 1 import, 0 export.
    int m_importMode = 1;
    // The tree's single-file switch.
    int m_treeOption = -1;
    WORD m_samePolicy = 0;

protected:
    afx_msg LRESULT OnItemChosen(WPARAM, LPARAM lParam);
    afx_msg void OnShowSystemFormula();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFormula(CExpression* formula);
    CExpression* SelectedFormula();
    // The formula of the system's shared map with the name and kind, or null.
    static CExpression* SystemNamesake(CExpression* formula);
    void ReleaseImportMap();
    // The export's file, or false with the user told that it could not be written.
    bool Export();

    CTreeCtrlFormula m_tree;
    CMapVariabile* m_importMap = nullptr;
};
