#pragma once
// An owner-drawn push button with an icon or a transparent bitmap beside, above or under its
// caption: six state colours, a flat look whose frame rises under the mouse, an optional check-box
// behaviour, a drop-down menu or a link to open, a hover cursor, sounds and a tool tip. The setters
// answer small result codes instead of failing loudly.
#include "platform/controls/button.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

class CButtonST : public CButton {
    DECLARE_DYNAMIC(CButtonST)
public:
    // Setter results.
    enum {
        BTNST_OK = 0,
        BTNST_INVALIDRESOURCE = 1,
        BTNST_FAILEDMASK = 2,
        BTNST_INVALIDINDEX = 3,
        BTNST_INVALIDALIGN = 4,
        BTNST_BADPARAM = 5,
        BTNST_INVALIDPRESSEDSTYLE = 6,
    };
    // Picture places: left of, above, right of, or over the caption.
    enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT = 1, ST_ALIGN_HORIZ_RIGHT = 2, ST_ALIGN_OVERLAP = 3 };
    // State colours: "in" is hovered or pressed.
    enum {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN = 1,
        BTNST_COLOR_BK_OUT = 2,
        BTNST_COLOR_FG_OUT = 3,
        BTNST_COLOR_BK_FOCUS = 4,
        BTNST_COLOR_FG_FOCUS = 5,
        BTNST_MAX_COLORS = 6,
    };
    enum { BTNST_PRESSED_LEFTRIGHT = 0, BTNST_PRESSED_TOPBOTTOM = 1 };
    // The out picture made from the in picture: in grey, or 25 per cent darker.
    static constexpr INT_PTR BTNST_AUTO_GRAY = -2;
    static constexpr INT_PTR BTNST_AUTO_DARKER = -3;

    CButtonST();
    ~CButtonST() override;

    DWORD AssignIcons(HICON hIconIn, HICON hIconOut = nullptr);
    DWORD LoadIcons(UINT nIconIn, int nSizeIn = 0, INT_PTR nIconOut = 0, int nSizeOut = 0);
    DWORD AssignBitmaps(HBITMAP hBitmapIn, COLORREF crTransColorIn, HBITMAP hBitmapOut = nullptr,
                        COLORREF crTransColorOut = 0);
    DWORD LoadBitmaps(UINT nBitmapIn, COLORREF crTransColorIn, INT_PTR nBitmapOut = 0,
                      COLORREF crTransColorOut = 0);
    DWORD SetStateColour(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    DWORD GetStateColour(BYTE byColorIndex, COLORREF* crpColor) const;
    DWORD ShiftStateColour(BYTE byColorIndex, short shOffset, BOOL bRepaint = TRUE);
    DWORD ResetStateColours(BOOL bRepaint = TRUE);
    DWORD SetImageAlignment(BYTE byAlign, BOOL bRepaint = TRUE);
    DWORD SetPressedShift(BYTE byStyle, BOOL bRepaint = TRUE);
    DWORD SetFlatStyle(BOOL bFlat, BOOL bRepaint = TRUE);
    DWORD SetDrawBorder(BOOL bDrawBorder, BOOL bRepaint = TRUE);
    DWORD SetFlatFocus(BOOL bDrawFlatFocus, BOOL bRepaint = TRUE);
    // -1 restores the automatic format (word-wrapped, centred both ways).
    DWORD SetTextFormat(int nFormat);
    DWORD SetTrackInactive(BOOL bTrackInactive);
    DWORD SetHoverCursor(UINT nCursorId, BOOL bRepaint = TRUE);
    DWORD SetLinkTarget(LPCTSTR lpszTarget);
    DWORD AttachMenu(UINT nMenuId, CWnd* pMenuOwner, BOOL bRepaint = TRUE);
    // The message sent to the window before the menu opens: wParam the menu, lParam as given.
    DWORD SetMenuNotify(CWnd* pWnd, UINT nMessage, LPARAM lParam);
    void SetTipText(LPCTSTR lpszText, BOOL bActivate = TRUE);
    void SetTipText(UINT nTextId, BOOL bActivate = TRUE);
    void EnableTip(BOOL bEnable = TRUE);
    void UseBalloonTip();
    DWORD UseParentBackground(BOOL bRepaint = TRUE);
    DWORD RecaptureBackground(CDC* pDC);
    void FitToImage();
    // nWhich 0 on hover, 1 on click; with a module the name is a sound resource, else a file name.
    DWORD SetButtonSound(LPCTSTR lpszSound, HMODULE hModule = nullptr, int nWhich = 0, BOOL bAsync = TRUE);

    BOOL IsHovered() const { return m_hover; }
    BOOL IsCheckBoxMode() const { return m_checkBoxMode; }
    BOOL IsDefaultButton() const { return m_defaultButton; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual void PaintFace(CDC* pDC, CRect* pRect);
    virtual void PaintFrame(CDC* pDC, CRect* pRect);
    virtual void PaintIcon(CDC* pDC, BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                           BOOL bDisabled);
    virtual void PaintBitmap(CDC* pDC, BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                             BOOL bDisabled);
    virtual void PaintCaption(CDC* pDC, LPCTSTR lpszText, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                              BOOL bDisabled);

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSysColorChange();
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnClicked();
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    struct IconRecord {
        HICON hIcon = nullptr;
        int width = 0, height = 0;
    };
    struct BitmapRecord {
        HBITMAP hBitmap = nullptr;
        int width = 0, height = 0;
        HBITMAP hMask = nullptr;
        COLORREF crTransparent = 0;
    };
    struct SoundRecord {
        char name[260] = {};
        LPCTSTR pszSound = nullptr;
        HMODULE hModule = nullptr;
        DWORD flags = 0;
    };

    int m_showDisabledImage = 1;
    CPoint m_imageOrigin{3, 3};
    CPoint m_pressedShift{1, 1};
    int m_textFormat = -1;
    int m_flat = 1, m_hover = 0;
    int m_transparent = 0;
    int m_pressed = 0, m_focused = 0, m_disabled = 0;
    int m_defaultButton = 0;
    int m_checkBoxMode = 0;
    BYTE m_alignment = ST_ALIGN_HORIZ;
    int m_drawBorder = 1, m_flatFocus = 0;
    COLORREF m_stateColours[BTNST_MAX_COLORS]{};
    HWND m_hMenuOwner = nullptr;
    int m_menuShown = 0;
    HMENU m_hMenu = nullptr;
    HCURSOR m_hCursor = nullptr;
    CToolTipCtrl m_tip;
    CDC m_backgroundDC;
    CBitmap m_background;
    HGDIOBJ m_previousBackgroundBitmap = nullptr;
    int m_trackInactive = 1;
    int m_check = 0;
    int m_typeStyle = 0;
    DWORD m_tipStyle = 0;
    char m_linkTarget[261] = {};
    IconRecord m_icons[2];
    BitmapRecord m_bitmaps[2];
    struct {
        HWND hWnd = nullptr;
        UINT message = 0;
        int reserved = 0;
        LPARAM lParam = 0;
    } m_menuNotify;
    SoundRecord m_sounds[2];

private:
    void FreePictures();
    void EndHover();
    void Repaint(BOOL bRepaint);
    void CreateTip();
    void DropBackground();
    void CaptureBackground(HDC source, const CRect& sourceRect);
    void PlayButtonSound(int nWhich);
    // Where the chosen picture goes; narrows the caption rectangle to make room for it.
    CRect PlacePicture(BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed, int width,
                       int height) const;
    // The picture record to draw now: the in picture while hovered or pressed, else the out one.
    int PictureIndex(BOOL bPressed, bool outSet) const;
};
