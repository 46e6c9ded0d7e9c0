#pragma once
// One small window for a formula's two free texts and its parameters: the usage notes (mode 0), the
// parameter-wizard text (mode 1), and the parameter change (mode 2), where the wizard text shows a
// number field at each parameter and every turn of a field reaches the main program's charts at
// once; "关闭" puts the values of the moment the window opened back.
#include "formix/editor/edit_eidolon.h"

#include "common/controls/zov_base_dialog.h"

#include "platform/controls/edit.h"

#include <vector>

class CExpression;
class CMapVariabile;
class IFormulaEditManager;

// A parameter's value when the window opened.
struct IniInfo {
    CString name;
    double value;
};

class CDlgNotesAndEidolon : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgNotesAndEidolon)
public:
    static constexpr UINT kTemplate = 239;
    static constexpr int kNotesEdit = 1199;
    static constexpr int kWizardEdit = 1200;
    static constexpr int kParameterView = 1001;
    enum Mode { kModeNotes = 0, kModeWizard = 1, kModeParameters = 2 };

    // Made modeless and hidden; the main program's window hears of parameter changes, the manager
    // (if any) saves its trees after OK.
    CDlgNotesAndEidolon(CWnd* parent, int mode, HWND host, IFormulaEditManager* manager);

    void ShowNotes(LPCSTR text, LPCSTR title);
    void ShowWizardText(LPCSTR text, LPCSTR title);
    void ShowParameterLines(CStringArray* lines, CMapVariabile* params, LPCSTR title);
    void ShowParameters(LPCSTR text, CMapVariabile* params, LPCSTR title);
    // The text of the notes or wizard mode; empty in the parameter mode.
    CString GetText() const;
    void ClearText();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CEditEidolon& ParameterView() { return m_parameterView; }
    int m_mode;
    // The formula shown, not owned; null when none.
    CExpression* m_formula = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnParameterChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void SetMode(int mode, LPCSTR title, LPCSTR suffix);
    void LayOut();
    void SaveValues();

    CEdit m_notesEdit;
    CEdit m_wizardEdit;
    CEditEidolon m_parameterView;
    CString m_shownText;
    std::vector<IniInfo> m_savedValues;
    CMapVariabile* m_params = nullptr;
    HWND m_hostWindow;
    IFormulaEditManager* m_manager;
};
