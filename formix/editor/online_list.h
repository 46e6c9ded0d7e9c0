#pragma once
// The completion list of the formula source view: a pop-up report list near the caret with the
// built-in functions whose names hold the typed word, or after an indicator's name and a dot that
// indicator's outputs. Choosing a row puts its name into the source through the owner view.
#include "platform/controls/list_view.h"

class CValue;

class COnlineList : public CListCtrl {
    DECLARE_DYNAMIC(COnlineList)
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 170;

    // The pop-up, hidden, owned by the view.
    BOOL CreatePopup(CWnd* pOwnerView);
    // The rows for the word typed between start and end; the number of rows.
    int Fill(LPCSTR word, BOOL wordGiven, int start, int end);
    // The selected row (the first when none is) into the owner's source.
    void InsertSelected();

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    void AddFunctionRows(LPCSTR word);
    void AddAllSymbolRows();
    void AddOutputRows(const CString& formulaName);
    // The owner takes the focus and the key or character goes on to it.
    void PassToOwner(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags);

    int m_start = 0;
    int m_end = 0;
    // The source view; a pop-up's own owner is the top-level window, so the view is kept here.
    CWnd* m_ownerView = nullptr;
};
