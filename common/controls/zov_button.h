#pragma once
// The library's owner-drawn push button for tool bars and dialog rows: a 3-D, flat, semi-flat or
// borderless face in the interface data's colours, an optional icon or bitmap beside the text with
// a second image for the hover look, a look that follows the mouse, a tool tip and its own cursor.
#include "platform/controls/button.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/gdi_classes.h"

class CZovButton : public CButton {
    DECLARE_DYNAMIC(CZovButton)
public:
    enum FaceStyle { kFace3D = 0, kFaceFlat = 1, kFaceSemiFlat = 2, kFaceNoBorder = 3 };

    CZovButton();
    ~CZovButton() override;

    virtual void FreeImages();
    // Width: text + image + 10 (+10 more with text); height: the taller of both + 10.
    virtual CSize SizeToContent(CSize* pSize = nullptr, BOOL bKeepSize = FALSE);
    virtual void DrawFocus(CDC* pDC, CRect rect);
    virtual void DrawContent(CDC* pDC, CRect rect, UINT nState);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetFaceStyle(int nStyle) { m_nFaceStyle = nStyle; }
    void SetIconAtRight(BOOL bRight) { m_bIconRight = bRight; }
    void SetIcon(HICON hIcon, BOOL bOwns, HICON hHoverIcon = nullptr);
    void SetBitmap(HBITMAP hBitmap, BOOL bOwns, HBITMAP hHoverBitmap = nullptr);
    // A bitmap id that is not in the resources hides the button.
    void LoadBitmaps(UINT nBitmapId, UINT nHoverBitmapId = 0);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SetToolTipText(LPCTSTR lpszText);
    void SetCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
    void SetBackgroundColourRef(const COLORREF* pColour) { m_pBackColour = pColour; }
    void SetTextColourRef(const COLORREF* pColour) { m_pTextColour = pColour; }

    bool IsHovered() const { return m_bHovered != 0; }
    bool IsPressed() const { return m_bPressed != 0; }

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCancelModeMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCursorMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nFaceStyle = kFace3D;
    int m_bIconRight = 0;
    CFont* m_pFont;
    int m_bPressed = 0, m_bHovered = 0, m_bCapturing = 0, m_bInside = 0;
    CSize m_sizeImage{0, 0};
    HICON m_hIcon = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HICON m_hHoverIcon = nullptr;
    HBITMAP m_hHoverBitmap = nullptr;
    int m_bOwnsImages = 0;
    CToolTipCtrl m_tip;
    HCURSOR m_hCursor = nullptr;
    CSize m_sizePressedOffset{2, 2};
    const COLORREF* m_pBackColour;
    const COLORREF* m_pTextColour;

private:
    void repaintNow();
};
