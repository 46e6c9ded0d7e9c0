#pragma once
// The in-place edit field the owner-drawn list lays over a cell. It hands its text to the list as the
// list view's end-of-label-edit notification, moves the editing to another cell through the list's
// next-cell message, and ends itself when it loses the focus.
#include "platform/base/cstring.h"
#include "platform/controls/rich_edit.h"

// Control ids of the in-place editors.
constexpr UINT kGfxEditorId = 104;

// Where an editor asks the list to go on editing, from the cell it leaves.
enum GfxNextCell : int {
    kGfxNextCell,
    kGfxPreviousCell,
    kGfxLeftCell,
    kGfxRightCell,
    kGfxRowAbove,
    kGfxRowBelow
};

// What every in-place editor tells the list: the committed text of its cell (null: the editing was
// cancelled), and the wish to edit the cell in a direction from the one just left.
void SendEndOfEdit(CWnd* list, int row, int column, LPCTSTR text);
void SendNextCell(HWND list, int direction, int row, int column);
// The click that opened an editor, given to it again so its caret lands where the user clicked.
void ReplayClickAtCursor(CWnd& editor);
// A double click in an editor, told to the receiver as if it came from the list itself.
void SendListDoubleClick(HWND list, HWND receiver);

class CGfxInEdit : public CRichEditCtrl {
public:
    CGfxInEdit(int row, int column, const CString& text, bool clickAtCaret);
    // Creates the window over the cell; the object deletes itself when its window is gone.
    BOOL CreateOver(DWORD style, const RECT& rect, CWnd* list, HFONT font);
    // The colour of the whole text.
    void SetTextColour(COLORREF colour);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override { delete this; }

private:
    void Commit();
    // Commits, ends the editor and asks the list for the cell in that direction.
    void Leave(int direction);
    void FitText();

    bool m_clickAtCaret;
    int m_row, m_column;
    CString m_text;
    bool m_cancelled = false;
    bool m_ending = false;
    HFONT m_font = nullptr;
};
