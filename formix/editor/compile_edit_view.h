#pragma once
// The formula source view of the edit dialog: a rich-edit view where the source is typed, compiled
// and tested. A tested formula goes into the shared formula map and the tree of its kind, and the
// main program is told. The view also inserts text and formula bodies on request, shows the help of
// the word under the mouse, drives the completion list and asks for a protected formula's password
// before the tree removes or changes it.
#include <memory>

#include "platform/controls/rich_edit_view.h"
#include "platform/window/menu.h"

class CDlgEstopPeriod;
class CExpression;
class CFormulaEditDialogBase;
class CMapVariabile;
class COnlineList;
class CRichEditDocEx;
class CUODataTip;
class CValue;
class CListCtrl;

class CCompileEditView : public CRichEditView {
    DECLARE_DYNAMIC(CCompileEditView)
public:
    static constexpr UINT kSourceViewId = 1026;
    static constexpr UINT kTestCommand = 1006;
    static constexpr UINT kForbiddenPeriodsCommand = 1007;
    static constexpr UINT kSelectedFormulaMessage = 1128;
    static constexpr UINT kPasswordCheckMessage = 1129;
    // Answer of the password check when the user cancelled.
    static constexpr LRESULT kPasswordCancelled = 2;
    static constexpr int kTabStopCount = 32;
    static constexpr UINT kCutCommand = 57635;
    static constexpr UINT kCopyCommand = 57634;
    static constexpr UINT kPasteCommand = 57637;
    static constexpr UINT kSelectAllCommand = 57642;

    CCompileEditView();
    ~CCompileEditView() override;

    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    // The built-in function names, each with a blank on either side, handed to AddKeywords.
    void LoadKeywordsFromSymbols();

    // Word lists of the colouring; the view itself keeps none.
    virtual void AddKeywords(LPCSTR) {}
    virtual void AddConstants(LPCSTR) {}
    virtual void ClearKeywords() {}
    virtual void ClearConstants() {}
    virtual CString GetExtraTipText() { return CString(); }
    // The word at a point and what the tip shows for it.
    virtual CString GetTipText(CString& word, int flags, int x, int y, int& start, int& end);
    // The help of a built-in function or constant; empty when there is none.
    virtual CString GetSymbolDescription(LPCSTR name);
    // The word around offset in a line's text; offset moves back to the word's start.
    virtual CString ExtractWordAt(const CString& lineText, int& offset, int limit);
    // The run of name characters at the end (backward) or the start of text.
    virtual CString TakeWordPart(const CString& text, BOOL backward);
    // Fills the completion list for the word between start and end and shows it at the caret, or
    // hides it when nothing matches.
    virtual void ShowCompletionAt(int start, int end, LPCSTR word, BOOL wordGiven);

    // The new formula; 0 on failure or refusal; -1 for an empty source.
    CExpression* CompileAndTest(CFormulaEditDialogBase* dialog, int reserved);
    BOOL IsCompletionVisible() const;
    // Enter goes to a visible completion list (the edit dialog asks before its own keys).
    BOOL ForwardEnterToCompletion(MSG* pMsg);
    void HideCompletionOutside(BOOL show, BOOL force);
    void HideTip();

    CMapVariabile* m_formulaMap = nullptr;
    CMapVariabile* m_secondMap = nullptr;
    CMapVariabile* m_symbols = nullptr;
    CListCtrl* m_errorList = nullptr;
    int m_completionPending = 0;

    COnlineList* CompletionList() const { return m_completion.get(); }
    CDlgEstopPeriod* ForbiddenPeriods() const { return m_forbiddenPeriods.get(); }
    BOOL ArrowCursor() const { return m_arrowCursor; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTest();
    afx_msg void OnForbiddenPeriods();
    afx_msg void OnCopy();
    afx_msg void OnCutCommand();
    afx_msg void OnPasteCommand();
    afx_msg void OnSelectAllCommand();
    afx_msg LRESULT OnInsertSource(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectedFormula(WPARAM, LPARAM);
    afx_msg LRESULT OnPasswordCheck(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The size of "A" in the source's font.
    CSize LetterSize();
    DECLARE_MESSAGE_MAP()

private:
    void HideCompletion();
    void InsertFormulaBody(CExpression* formula);
    void InsertText(const CString& text, short caretOffset);
    // Name checks of compile and test: the value the formula replaces (null for none); false when
    // the name is refused.
    bool CheckName(CFormulaEditDialogBase* dialog, const CString& name, CValue*& existing);
    void RefuseName(CFormulaEditDialogBase* dialog, const CString& name);
    void StoreTested(CFormulaEditDialogBase* dialog, CExpression* formula, const CString& name,
                     CValue* existing);

    std::unique_ptr<CRichEditDocEx> m_document;
    std::unique_ptr<CMenu> m_contextMenu;
    BOOL m_arrowCursor = FALSE;
    std::unique_ptr<CDlgEstopPeriod> m_forbiddenPeriods;
    CUODataTip* m_tip = nullptr;
    std::unique_ptr<COnlineList> m_completion;
};
