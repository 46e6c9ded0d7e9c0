#pragma once
// The drag list of the report-table column dialogs and the common-indicator dialog. Its first three
// rows never move and nothing is dropped above them. A mode byte says how it works with its owner
// dialog (its parent): 1 the field lists, where a double-click moves the row to the other list; 2
// the column list, whose owner stores the edits of the row being left before another is pressed; 3
// the indicator lists, owner-drawn with the indicator icon, where a double-click moves the row.
#include "platform/base/cstring.h"
#include "platform/controls/drag_list_box.h"

// What the owner dialog does for its drag list; the parent of the list implements it.
class DragListOwner {
public:
    virtual ~DragListOwner() = default;
    // Mode 2: stores the edited properties of the row.
    virtual void StoreColumn(int row) = 0;
    // Modes 1 and 3: moves the list's selected row to the dialog's other list; 1 when it moved.
    virtual int MoveItem(CListBox* list, const CString& text) = 0;
    virtual void MoveIndicator(CListBox* list, const CString& text) = 0;
};

// How the rows of an owner-drawn (mode 3) list begin: the owner's records start with these fields.
struct DragListIndicator {
    int kind = 0;
    CString name;
};

class CUODragListBox : public CDragListBox {
public:
    static constexpr BYTE kFieldLists = 1;
    static constexpr BYTE kColumnList = 2;
    static constexpr BYTE kIndicatorLists = 3;
    // Rows above this one stay where they are.
    static constexpr int kFirstMovableRow = 3;
    static constexpr int kIndicatorIndent = 18;
    static constexpr int kIndicatorImage = 12;

    void SetMode(BYTE mode) { m_mode = mode; }
    BYTE GetMode() const { return m_mode; }

    void Dropped(int nSrcIndex, CPoint pt) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    DragListOwner* Owner() const;

    BYTE m_mode = kFieldLists;
};
