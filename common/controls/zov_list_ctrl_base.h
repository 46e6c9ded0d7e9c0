#pragma once
// The report list of the library's dialogs. The owning dialog sets a list kind, which decides the
// item images, the extended styles, how items are checked (kinds 18 and 19: the image index is the
// check state) and what the owner hears on a double click, a selection, a key or a press: the
// private message kZovListNotify and the registered message "Compile Drag Data".
#include "common/formula/stock_area.h"
#include "platform/base/cstring.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

constexpr UINT kZovListNotify = WM_USER + 10;
constexpr WPARAM kZovListDoubleClick = 0x0203;
constexpr WPARAM kZovListPressed = 0x18;

class CZovListCtrlBase : public CListCtrl {
    DECLARE_DYNCREATE(CZovListCtrlBase)
public:
    CZovListCtrlBase();

    void SetListKind(BYTE nKind);
    BYTE ListKind() const { return m_nListKind; }
    void SetCustomImageBitmap(UINT nBitmapId) { m_nCustomBitmap = nBitmapId; }
    // The checked items' texts and data, appended as new records the caller owns; the array's size.
    static int CollectCheckedListItems(CListCtrl& list, std::vector<StockArea*>& areas);

    // Shortens a text to the room by the list's rule: the longest prefix of n bytes that fits, then
    // the first n - 4 bytes (the first byte for n of 1 to 3) and "...", cut on a character boundary.
    static CString ShortenToRoom(HDC dc, const CString& text, int room);

    // Owner-drawn lists: the item's image, a grey highlight when selected, and every column's text
    // shortened to its room.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Follows a drag of the marked item with a loop of its own until the button comes up, the right
    // button goes down or Escape is pressed; a kind-8 list tells its owner where the pointer is
    // outside the list, and of the drop there once the pointer has moved both across and down.
    virtual int DragTrack(UINT nFlags, CPoint point);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

    BYTE m_nListKind = 0;
    CImageList m_smallImages;
    int m_bDragEnabled = 1;
    UINT m_nCustomBitmap = 0;

private:
    CWnd* owner() const;
    void notifyOwner(WPARAM wParam, LPARAM lParam, CWnd* target = nullptr);
    bool isCheckKind() const { return m_nListKind == 18 || m_nListKind == 19; }
    // Writes the item's new check (image index) and tells the owner.
    void setItemCheck(int nItem, bool toggle, int nImage);
};
