#pragma once
// "函数管理": the built-in functions of the formula language by category, the chosen function's
// help, and "插入" putting its call at the caret of the edit dialog's source. Modeless; the edit
// dialog keeps one and its pointer slot is cleared when the window goes.
#include "formix/editor/base_list_ctrl.h"

#include "common/controls/zov_base_dialog.h"

class CDlgFormulaEdit;
class CMapVariabile;
class CValue;

class CDlgFunctionMan : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgFunctionMan)
public:
    static constexpr UINT kTemplate = 339;
    static constexpr int kCategoryList = 1308;
    static constexpr int kFunctionList = 1309;
    static constexpr int kHelpEdit = 1023;
    static constexpr int kInsertButton = 1094;
    static constexpr int kFunctionColumnWidth = 280;

    // Made modeless over the edit dialog; the window's end clears *ownerSlot and deletes the object.
    CDlgFunctionMan(CDlgFormulaEdit* owner, CMapVariabile* symbols, CZovBaseDialog** ownerSlot);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The functions of a category in the function list; category 0 lists them all.
    void ShowCategory(int category);

    CBaseListCtrl& Categories() { return m_categories; }
    CBaseListCtrl& Functions() { return m_functions; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnCategoryChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFunctionChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnInsert();
    afx_msg LRESULT OnRowChosen(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InsertFunction(CValue* value);

    CBaseListCtrl m_categories;
    CBaseListCtrl m_functions;
    CMapVariabile* m_symbols;
    CDlgFormulaEdit* m_owner;
};
