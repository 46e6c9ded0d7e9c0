#pragma once
// The formula edit dialog: one formula's name, password, description, group, chart placement,
// parameters and source, with the syntax check, the insertion of functions and formulas and the
// default source the user can return to. One per process; the manager makes it hidden on first use
// and keeps it. Saving is the source view's compile and test; the dialog feeds it and, on OK, files
// the formula in its group, saves the trees and tells the main program.
#include "formix/editor/formula_edit_dialog_base.h"

#include "common/controls/zov_tab_ctrl.h"

#include "platform/controls/combo_box.h"

#include <memory>

class CDlgError;
class CDlgNotesAndEidolon;
class CImageList;
class CExpression;
class CScriptEditViewFormula;
class CTreeCtrlFormula;
class IFormulaEditManager;

class CDlgFormulaEdit : public CFormulaEditDialogBase {
    DECLARE_DYNAMIC(CDlgFormulaEdit)
public:
    static constexpr UINT kTemplate = 314;
    // Controls.
    static constexpr int kPasswordCheck = 1087;
    static constexpr int kGroupList = 7019;
    static constexpr int kOverlayRadio = 1095;
    static constexpr int kSubChartRadio = 1096;
    static constexpr int kTestButton = 1006;
    static constexpr int kInsertFunctionButton = 7121;
    static constexpr int kDescribeButton = 7122;
    static constexpr int kOkButton = 7056;
    static constexpr int kCancelButton = 7120;
    static constexpr int kFunctionManagerButton = 1014;
    static constexpr int kForbiddenPeriodsButton = 1021;
    static constexpr int kNotesButton = 1077;
    static constexpr int kWizardButton = 1637;
    static constexpr int kInsertFunctionTree = 7000;
    static constexpr int kInsertFormulaTree = 7001;
    static constexpr int kRestoreDefaultButton = 7055;
    static constexpr int kResultTabs = 7091;
    static constexpr int kMessageEdit = 1090;
    static constexpr int kGridFrame = 7021;
    static constexpr int kSourceFrame = 7022;
    static constexpr int kGridId = 1025;
    // Commands of the library's editor menu.
    static constexpr int kFindCommand = 7003;
    static constexpr int kCopyCommand = 7005;
    static constexpr int kReplaceCommand = 57641;
    static constexpr int kPasteCommand = 57637;
    static constexpr int kShowErrorsCommand = 1103;
    static constexpr int kFocusGridCommand = 32773;
    static constexpr int kTestCommand = 10000;
    static constexpr int kSaveAndCloseCommand = 10001;
    static constexpr int kInsertFunctionCommand = 10024;
    static constexpr int kInsertFormulaCommand = 10025;
    static constexpr int kFunctionManagerCommand = 10026;
    static constexpr int kNotesCommand = 10050;
    static constexpr int kWizardCommand = 10051;
    static constexpr int kRestoreDefaultCommand = 10052;
    static constexpr int kFinancialOutputCommand = 10070;
    static constexpr int kProtectedCommand = 10071;
    // Option bits the two menu commands toggle.
    static constexpr int kOptionFinancialOutput = 0x10000000;
    static constexpr int kOptionProtected = 0x20000000;
    // Host notices of "Compile Update Data" and "Compile Drag Data".
    static constexpr WPARAM kUpdateApplyFormula = 12345;
    static constexpr WPARAM kUpdateEditorHidden = 12346;
    static constexpr WPARAM kDragFormulaChanged = 4099;
    // The smallest size the window takes.
    static constexpr int kMinimumWidth = 517;
    static constexpr int kMinimumHeight = 359;
    // Messages.
    static constexpr UINT kOpenFormulaMessage = 1128;
    static constexpr UINT kInsertMessage = 1127;

    // Created hidden, with the manager's window as parent.
    CDlgFormulaEdit(CWnd* pParent, IFormulaEditManager* manager, HWND host);
    ~CDlgFormulaEdit() override;

    // Empties every field for a new formula of the kind already set.
    void OpenNew();
    // Shows or hides the dialog; the manager takes the keyboard again, and on hiding the main program
    // hears of it.
    void ShowOrHide(int showCommand);
    // Lets go of the windows the dialog made, before the manager deletes it.
    void Tidy();

    HWND HostWindow() const override { return m_hostWindow; }
    bool HasKindTree() const override;
    void AddToKindTree(LPCSTR name, CExpValue* value) override;
    CString GetNotesText() const override;
    CString GetWizardText() const override;
    void SelectResultPage(int page) override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    CScriptEditViewFormula* SourceView() const { return m_sourceView; }
    CDlgError* ErrorList() const { return m_errorList.get(); }
    CTreeCtrlFormula* InsertionTree() const { return m_insertionTree.get(); }
    CZovBaseDialog* FunctionBrowser() const { return m_functionBrowser; }
    CDlgNotesAndEidolon* NotesWindow() const { return m_notesWindow.get(); }
    CDlgNotesAndEidolon* WizardWindow() const { return m_wizardWindow.get(); }
    CZovTabCtrl& ResultTabs() { return m_resultTabs; }
    // The groups of the formula's tree, each with its tree item as data.
    CComboBox& GroupList() { return m_groupList; }
    int Accepted() const { return m_accepted; }
    const CString& ConfirmedPassword() const { return m_confirmedPassword; }

    // The tree icons of the insertion tree, the main program's.
    CImageList* m_treeImages = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnSizing(UINT edge, LPRECT rect);
    afx_msg LRESULT OnOpenFormula(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnInsert(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPasswordCheck();
    afx_msg void OnPasswordKillFocus();
    afx_msg void OnPlacementOverlay();
    afx_msg void OnPlacementSubChart();
    afx_msg void OnTest();
    afx_msg void OnSaveAndClose();
    afx_msg void OnForbiddenPeriods();
    afx_msg void OnFunctionManager();
    afx_msg void OnNotes();
    afx_msg void OnWizard();
    afx_msg void OnInsertFunctions();
    afx_msg void OnInsertFormulas();
    afx_msg void OnRestoreDefault();
    afx_msg void OnShowErrors();
    afx_msg void OnFocusGrid();
    afx_msg void OnFinancialOutput();
    afx_msg void OnProtected();
    afx_msg void OnResultTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    void SetPlacement(int placement, BOOL enable);
    void ShowPassword(const CString& password);
    // Selects all of the source and replaces it as one step the user can undo.
    void ReplaceSource(const CString& text);
    CString SourceText() const;
    // The source is not empty; otherwise the user is told so.
    bool HasSource();
    void HideAndActivate();
    // Files the saved formula in the group the group list names.
    void MoveToChosenGroup(CExpression* formula);
    CTreeCtrlFormula* MakeInsertionTree();
    void ShowInsertionTree();
    // A source-view command run with the view focused.
    void ForwardToSource(UINT command);

    IFormulaEditManager* m_manager;
    HWND m_hostWindow;
    CScriptEditViewFormula* m_sourceView = nullptr;
    std::unique_ptr<CDlgError> m_errorList;
    std::unique_ptr<CTreeCtrlFormula> m_insertionTree;
    // The function browser, made on first use; its window's end clears the slot.
    CZovBaseDialog* m_functionBrowser = nullptr;
    CZovTabCtrl m_resultTabs;
    CComboBox m_groupList;
    CString m_confirmedPassword;
    int m_accepted = 0;
    // The source the formula had when it was opened, and its key among the default sources.
    CString m_defaultKey;
    CString m_defaultSource;
    // The windows of the formula's usage notes and parameter-wizard text, saved with it.
    std::unique_ptr<CDlgNotesAndEidolon> m_notesWindow;
    std::unique_ptr<CDlgNotesAndEidolon> m_wizardWindow;
};
