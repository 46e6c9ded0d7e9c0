#pragma once
// What the formula source view reads of the edit dialog it serves and tells it: the fields of the
// formula being edited, the manager's tree of its kind, the host window and the result page. The
// edit dialog derives from it; the source view compiles and tests through it.
#include "common/controls/zov_base_dialog.h"

class CExpValue;
class CGridCtrl;

class CFormulaEditDialogBase : public CZovBaseDialog {
    DECLARE_DYNAMIC(CFormulaEditDialogBase)
public:
    using CZovBaseDialog::CZovBaseDialog;

    static constexpr int kNameEdit = 1074;
    static constexpr int kDescriptionEdit = 1075;
    static constexpr int kPasswordEdit = 1003;
    // Bits of the mode word: an existing formula, a new one, opened on a request of the host.
    static constexpr short kModeExisting = 2;
    static constexpr short kModeNew = 4;
    static constexpr short kModeHostRequest = 8;
    // Chart placements.
    static constexpr int kPlacementOverlay = 0;
    static constexpr int kPlacementSubChart = 1;

    // The caption "<kind title>-<text>"; empty for a kind without a title.
    void SetCaption(int kind, LPCSTR text);

    // The main program's window, null without one.
    virtual HWND HostWindow() const = 0;
    // Whether the manager has a tree for the formula's kind, and adding a saved formula to it.
    virtual bool HasKindTree() const = 0;
    virtual void AddToKindTree(LPCSTR name, CExpValue* value) = 0;
    virtual CString GetNotesText() const = 0;
    virtual CString GetWizardText() const = 0;
    // Page 1 after a test has ended, 0 when the user types again.
    virtual void SelectResultPage(int page) = 0;

    int m_chartPlacement = kPlacementSubChart;
    int m_optionWord = 0;
    CGridCtrl* m_paramGrid = nullptr;
    short m_modeWord = 0;
    int m_kind = -1;
    CString m_openingName;
};

// The library's current edit dialog: the one whose source view compiles; null before any.
CFormulaEditDialogBase*& CurrentEditDialog();
