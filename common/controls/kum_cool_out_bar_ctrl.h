#pragma once
// The outlook bar: a vertical stack of folder headers whose selected folder shows, between the
// headers above and below it, either a list of items (icon and label) or one hosted child window.
// Folders change with a sliding animation; long item lists scroll with two arrows; folders and items
// are renamed in place. The owner hears of clicks and changes through WM_USER+1.
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/controls/edit.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

class CDC;

class CKumCoolOutBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CKumCoolOutBarCtrl)
public:
    // wParam of the WM_USER+1 notifications to the owner.
    enum Notification { kItemClicked = 1, kItemRenamed = 2, kFolderRenamed = 3, kFolderSelected = 5 };
    // Flags given to Create.
    enum Flag : DWORD { kSmallIconView = 0x001, kAnimateFolders = 0x080, kFrameSelectedItem = 0x100 };
    // Results of HitTest.
    enum Hit {
        kHitNothing = -1,
        kHitFolder = 0,
        kHitItem = 1,
        kHitUpArrow = 2,
        kHitDownArrow = 3,
        kHitHeaderButton = 4
    };
    static constexpr UINT kNotifyMessage = WM_USER + 1;
    static constexpr UINT kOpenCommand = 0xFF10;
    static constexpr UINT kMaximizeCommand = 0xFF11;
    static constexpr UINT kLastCommand = 0xFF1A;

    // The record handed to the owner with a rename: the folder or item index and the new text.
    struct RenameRecord {
        int index;
        const char* text;
    };

    class CBarItem {
    public:
        CBarItem(LPCTSTR label, int image, DWORD data);
        virtual ~CBarItem() = default;
        int m_image;
        CString m_label;
        DWORD m_data;
    };

    class CBarFolder {
    public:
        CBarFolder(LPCTSTR name, DWORD data);
        virtual ~CBarFolder();
        CBarFolder(const CBarFolder&) = delete;
        CBarFolder& operator=(const CBarFolder&) = delete;
        CString m_name;
        DWORD m_data;
        CImageList* m_largeImages = nullptr;
        CImageList* m_smallImages = nullptr;
        CArray<CBarItem*, CBarItem*> m_items;
        CWnd* m_child = nullptr;
        int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    };

    CKumCoolOutBarCtrl();
    ~CKumCoolOutBarCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwFlags = 0x1FC);
    DWORD GetFlags() const { return m_flags; }
    void ModifyFlags(DWORD dwRemove, DWORD dwAdd, UINT redraw = 0);
    bool IsSmallIconView() const { return (m_flags & kSmallIconView) != 0; }
    void SetSmallIconView(bool small);
    // kind 1 small, 2 large.
    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;
    CImageList* SetFolderImageList(int folder, CImageList* list, int kind);
    CImageList* GetFolderImageList(int folder, bool small) const;
    void SetIconAnimationPeriod(int milliseconds);
    void SetAnimationDelay(int milliseconds) { m_animationDelay = milliseconds; }
    bool IsMaximized() const { return m_stacked == 0; }

    int AddFolder(LPCTSTR name, DWORD data);
    int AddFolderWindow(LPCTSTR name, CWnd* pWnd, DWORD data, CWnd* pNewParent = nullptr);
    int InsertItem(int folder, int position, LPCTSTR label, int image, DWORD data);
    void RemoveFolder(int index);
    void RemoveItem(int index);
    int GetFolderCount() const { return static_cast<int>(m_folders.GetSize()); }
    int GetItemCount() const;
    int GetSelectedFolder() const { return m_selectedFolder; }
    void SetSelectedFolder(int index);
    CWnd* GetFolderWindow(int index = -1) const;
    DWORD GetFolderData(int index = -1) const;
    CString GetFolderName(int index) const;
    DWORD GetItemData(int index) const;
    void SetItemData(int index, DWORD data);
    int GetItemImage(int index) const;
    void SetItemImage(int index, int image);
    CString GetItemText(int index) const;
    int GetSelectedItem() const { return m_selectedItem; }

    void BeginFolderRename(int folder);
    void BeginItemRename(int item);
    void RemoveHitObject();
    void RenameHitObject();
    void SetLargeIconsCommand();
    void SetSmallIconsCommand();

    int HitTest(CPoint point, int& index) const;
    BOOL GetFolderRect(int folder, CRect& rect) const;
    void GetInsideRect(CRect& rect) const;
    void GetItemRect(int folder, int item, CRect& rect) const;
    void GetIconRect(int folder, int item, CRect& rect) const;
    void GetLabelRect(int folder, int item, CRect& rect) const;
    // part: 1 icon, 2 label, 3 the whole cell.
    CSize GetItemSize(int folder, int item, int part) const;
    void GetVisibleRange(int folder, int& first, int& last) const;
    void HighlightFolder(int index);
    void HighlightItem(int index, bool pressed = false);
    void ToggleMaximized(int folder);
    void AnimateFolderChange(int from, int to);
    void PaintItems(CDC* pDC, int folder, CRect rect);
    void DrawItem(CDC* pDC, int folder, CRect cell, int item, bool iconOnly);

    virtual void DrawAnimatedIcon(int dx, int dy, int item);
    virtual void DrawFolder(CDC* pDC, int folder, CRect rect, bool pressed);

    COLORREF m_backColour = RGB(0, 0, 0);
    COLORREF m_headerLineColour = RGB(0, 0, 0);
    COLORREF m_textColour;
    COLORREF m_faceColour, m_lightColour, m_highlightColour, m_shadowColour, m_darkShadowColour;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnEditorDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBarCommand(UINT nID);
    afx_msg void OnUpdateBarCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

protected:
    bool validFolder(int folder) const { return folder >= 0 && folder < GetFolderCount(); }
    CBarFolder* selected() const {
        return validFolder(m_selectedFolder) ? m_folders[m_selectedFolder] : nullptr;
    }
    CBarItem* selectedItemAt(int index) const;
    int cellTop(int folder, int item) const;
    int scrollOffset(int folder) const;
    void trackHeaderPress(int folder);
    void trackItemPress(int item);
    void trackArrowPress(int arrow);
    bool canScrollDown() const;
    void placeHostedWindow();
    void renderFolderContent(CDC& dc, int folder, const CRect& place);
    LRESULT notifyOwner(WPARAM code, LPARAM value);
    void drawIconAt(CDC* pDC, int folder, int item, CPoint at);
    CPoint iconPlace(int folder, int item, const CRect& cell) const;

    int m_stacked = 1;
    int m_headerHeight = 22;
    int m_smallSpacing = 4;
    int m_largeSpacing = 3;
    int m_smallGap = 10;
    int m_largeGap = 8;
    int m_leftMargin = 5;
    int m_topMargin = 5;
    bool m_upArrowShown = false, m_downArrowShown = false, m_upArrowPushed = false, m_downArrowPushed = false;
    CRect m_upArrow, m_downArrow;
    int m_lastHitKind = -1, m_lastHitIndex = -1;
    int m_animationDelay = 5;
    int m_selectedItem = -1;
    int m_iconPeriod = 0, m_iconTick = 0;
    DWORD m_flags = 0x1FC;
    CArray<CBarFolder*, CBarFolder*> m_folders;
    int m_hoverFolder = -1, m_firstItem = 0, m_hoverItem = -1;
    bool m_hoverPressed = false;
    int m_selectedFolder = 0;
    CImageList* m_largeImages = nullptr;
    CImageList* m_smallImages = nullptr;
};

// The in-place editor of a folder name or an item label; it deletes itself when its window is gone.
class CKumCoolGroupEdit : public CEdit {
    DECLARE_DYNAMIC(CKumCoolGroupEdit)
public:
    CKumCoolGroupEdit() = default;
    int m_cancelled = 0;
    CString m_text;
    int m_code = CKumCoolOutBarCtrl::kFolderRenamed;
    bool m_singleLine = false;
    int m_index = -1;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void fitText();
};
