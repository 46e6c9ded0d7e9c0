#pragma once
// The formula manager: one modeless window per process, hidden until the main program shows it. Its
// four tabs hold a formula tree per kind; it connects the library to the main program's shared
// formula objects on its first initialisation, keeps the trees that other windows embed, and saves
// every tree when it is hidden or closed.
#include "formix/editor/formula_edit_manager.h"
#include "formix/editor/formula_import_manager.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_tab_ctrl.h"

#include "platform/base/carray.h"
#include "platform/gdi/image_list.h"

#include <map>
#include <vector>

class CDlgFormulaEdit;
class CDlgNotesAndEidolon;
class CExpression;
class CFormulaEditDialogBase;
class CTreeCtrlFormula;
class CWndKeyboard;
class TavExpressList;
struct ExpressRequest;

class CDlgFormulaMan : public CZovBaseDialog,
                       public IFormulaTreeManager,
                       public IFormulaEditManager,
                       public IFormulaImportManager {
    DECLARE_DYNAMIC(CDlgFormulaMan)
public:
    static constexpr UINT kTemplate = 139;
    static constexpr int kTabCount = 4;

    // How an embedded tree was filled, so it can be filled again the same way.
    struct ExternParam {
        int copyOptions = 0;
        int param = 0;
        int requestType = 0;
    };

    explicit CDlgFormulaMan(CWnd* pParent);
    ~CDlgFormulaMan() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnBeforeCancel() override { Tidy(); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Tab index, -1 for the current tab.
    CTreeCtrlFormula* GetTree(int index);
    CTreeCtrlFormula* FindTreeByKind(BYTE kind) override;
    CTreeCtrlFormula* FindTreeForFormula(CExpression* formula);
    CTreeCtrlFormula* FindTreeByTitle(LPCSTR title) override;
    void AddDroppedFormula(FormulaItemRecord& record, int flags) override;
    void ShowTree(CTreeCtrlFormula* tree, BOOL show) override;
    void SaveAllTrees() override;
    int CopyTreesInto(CTreeCtrlFormula* target, int options) override;
    IFormulaTreeManager* TreeManager() override { return this; }
    CImageList* TreeImages() override;
    CImageList* CheckBoxImages() override;
    void ImportForeignFormula(CMapVariabile* importMap, WORD policy, TavExpress* record,
                              CTreeCtrlFormula* tree) override;
    // The chosen file's data, a formula block expanded (the open dialog asks for an empty path);
    // false when nothing is to be imported.
    bool ReadImportFile(CString& path, std::vector<BYTE>& data);
    // 2 a formula file of this system, 1 handled (the import dialog ran over its records), 0 not
    // recognised.
    int ImportForeignFile(std::vector<BYTE>& data);
    // The file chooser of the export and import buttons; empty when cancelled.
    CString ChooseFormulaFile(bool forSaving);
    void FillGroupList(CFormulaEditDialogBase* dialog, CExpression* formula) override;
    void EnableEditing() override { EnableControls(TRUE, nullptr); }
    void ActivateManagerOrHost(CWnd* caller) override;
    // The edit dialog, made hidden on first use; null for a formula that is not kept (temporary).
    CDlgFormulaEdit* GetEditDialog(CExpression* formula);
    CDlgFormulaEdit* EditDialog() const { return m_editDialog; }
    // The edit dialog emptied for a new formula of the kind, with the tab of that kind in front.
    CDlgFormulaEdit* OpenNewFormula(BYTE kind, short modeWord);
    // The usage-notes window and the parameter window, made on first use.
    CDlgNotesAndEidolon* GetNotesWindow();
    CDlgNotesAndEidolon* GetParamWindow();
    // The formula's notes, or its parameters in its wizard text; 0 without a formula.
    int ShowNotesFor(CExpression* formula);
    void RefreshShownNotes(CExpression* formula) override;
    void ShowNotesText(LPCSTR text, LPCSTR title) override;
    int ShowParametersFor(CExpression* formula);
    void RefreshEmbeddedTrees() override;
    // The edit dialog's source view checks the password and takes a formula out of the map.
    LRESULT ConfirmRemoval(WPARAM stage, CTreeGroup* data) override;
    CTreeCtrlFormula* CreateEmbeddedTree(ExpressRequest* request);
    int SwitchTabByKey(UINT virtualKey) override;
    CWnd* ManagerWindow() override { return this; }
    void EnableControls(BOOL enable, ExpressRequest* request);
    // The keyboard sprite, made once when the main program's window is known.
    void CreateKeyboardSprite();
    CWndKeyboard* KeyboardSprite() { return m_sprite; }
    // Request 0x500: made first, the sprite's list takes the market tables or an entry.
    void PassToKeyboardSprite(int argument, ExpressRequest* request);
    // Request 0x600: the sprite's window handle, or 0 without a sprite.
    INT_PTR ShowKeyboardSprite(int command, ExpressRequest* request);
    // "Compile Drag Data" to the manager: 0x1002 shows a formula, 0x100C its frequently-used mark.
    virtual LRESULT OnDragCommand(WPARAM code, LPARAM formula);
    // Closes the library's windows and empties the shared maps; every step is kept apart.
    void Tidy();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSelectionNotice(WPARAM code, LPARAM formula);
    afx_msg LRESULT OnDragMessage(WPARAM code, LPARAM formula);
    afx_msg void OnNewFormula();
    afx_msg void OnModifyFormula();
    afx_msg void OnDeleteButton();
    afx_msg void OnExportButton();
    afx_msg void OnImportButton();
    afx_msg void OnTemporaryImportButton();
    afx_msg void OnNotesButton();
    afx_msg void OnFindButton();
    afx_msg void OnParametersButton();
    DECLARE_MESSAGE_MAP()

private:
    bool CreateKindTrees();
    void LayOut();
    void SelectTab(int index);
    void FillEmbeddedTree(CTreeCtrlFormula* tree, const ExternParam& param);
    void EnableItem(int id, BOOL enable);
    // Opens the formula in the edit dialog; the manager's controls rest while the dialog is open.
    void OpenForEditing(CExpression* formula, WPARAM code);
    void CloseEditDialog();
    void HideNotesWindows();
    void Import(bool temporary);
    // The import and export dialog run over a file or foreign records; IDOK when it committed.
    INT_PTR RunImportExportDialog(int importMode, LPCSTR path, TavExpressList* records);
    // The formula of the current tree's selected item, or null.
    CExpression* SelectedFormula();

    CZovTabCtrl m_tabs;
    CImageList m_checkBoxImages;
    CArray<CTreeCtrlFormula*, CTreeCtrlFormula*> m_trees;
    std::map<CTreeCtrlFormula*, ExternParam> m_embeddedTrees;
    CWndKeyboard* m_sprite = nullptr;
    CDlgFormulaEdit* m_editDialog = nullptr;
    CDlgNotesAndEidolon* m_notesWindow = nullptr;
    CDlgNotesAndEidolon* m_paramWindow = nullptr;
    // Bit 0x8000 while the import under way is temporary.
    WORD m_importFlags = 0;
};

// Activates the manager when it is shown and is not the caller, else the main program's window.
void ActivateManagerOrHost(CWnd* caller);
