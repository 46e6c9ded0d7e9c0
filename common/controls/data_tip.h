#pragma once
// The data tip: the module's one pop-up tip window, with a 15-pixel title band carrying a lock and a
// close button over a multi-line text area. A request shows it near the cursor after a delay (at
// once when pinned, or at an anchor point); moving the mouse off it, clicking elsewhere or any key
// but F1 and Shift hides it unless it is locked (keys hide even a locked tip). Dialog tips name a
// control instead of a text: the text then comes from "DialogTip.cfg", which is seeded with the
// control's caption the first time.
#include <map>
#include <memory>

#include "common/controls/zov_button.h"
#include "platform/base/cstring.h"
#include "platform/controls/edit.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

// Request flags.
constexpr DWORD kTipLocked = 0x00010000;
constexpr DWORD kTipFromDialogFile = 0x00040000;
constexpr DWORD kTipPinned = 0x01000000;
constexpr DWORD kTipAnchored = 0x02000000;
constexpr DWORD kTipAnchorStart = 0x04000000;
constexpr DWORD kTipAnchorEnd = 0x08000000;
constexpr DWORD kTipAnchorCentre = 0x10000000;
constexpr DWORD kTipAnchorTop = 0x20000000;
constexpr DWORD kTipAnchorBottom = 0x40000000;
constexpr DWORD kTipAnchorMiddle = 0x80000000;

constexpr UINT kTipLockButton = 4097;
constexpr UINT kTipCloseButton = 4098;

// The tip's text area: a press on it drags the whole tip, as a press on the title band does, and
// the pointer stays an arrow over it.
class CTipEdit : public CEdit {
protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

class CUODataTip : public CWnd {
public:
    static constexpr int kTitleHeight = 15;
    static constexpr int kMinWidth = 130;

    CUODataTip();
    ~CUODataTip() override;

    virtual BOOL Create(CWnd* pParent, DWORD dwFlags);
    // Null arguments keep the current font or colour; the colours are the caller's and are read in
    // place at every paint.
    virtual void SetTipStyle(CFont* pNormal, CFont* pBold, const COLORREF* pBack, const COLORREF* pText,
                             const COLORREF* pTitleBack, const COLORREF* pTitleText);
    virtual void MoveTip(int x, int y);
    virtual COLORREF GetBkColor() const;
    virtual COLORREF GetTextColor() const;
    virtual COLORREF GetTitleBkColor() const;
    virtual COLORREF GetTitleTextColor() const;
    virtual void AddButton(WORD wID);
    virtual void RemoveButtons();
    virtual void OnButton(UINT nID);

    // The tip shows once the cursor has rested for the delay (ms; 0: the module's show delay).
    void ShowTip(int x, int y, const CString& title, const CString& text, CWnd* pOwner, DWORD dwFlags,
                 UINT delay = 0);
    void HideTip();

    bool IsLocked() const { return m_bLocked != 0; }
    DWORD Flags() const { return m_dwFlags; }
    SIZE TipSize() const { return {m_nWidth, m_nHeight}; }
    CTipEdit& TextArea() { return *m_pEdit; }
    const CString& Title() const { return m_strTitle; }
    const CString& Text() const { return m_strText; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCtlColorText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenDataTip(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    friend class DataTipModuleAccess;
    void SetTipText(const CString& text);
    void PopUp();
    void refitIntoOwner(HWND owner, int x, int y);
    void placeAnchored();
    void setLockLook(bool locked);

    POINT m_offset{14, 14};
    POINT m_anchor{0, 0};
    BOOL m_bCreated = FALSE;
    UINT_PTR m_nShowTimer = 0;
    BOOL m_bLocked = FALSE;
    CString m_strTitle, m_strText;
    RECT m_rcClient{};
    int m_nWidth = kMinWidth;
    int m_nHeight = 0;
    std::unique_ptr<CFont> m_pBoldFont, m_pNormalFont;
    std::unique_ptr<CTipEdit> m_pEdit;
    DWORD m_dwFlags = 0;
    std::map<WORD, std::unique_ptr<CZovButton>> m_buttons;
};

// The module's tip: the existing one while its window lives, else a new one.
CUODataTip* GetDataTip(CWnd* pParent);
// Shows (or with bHide, hides) the module's tip; see the flags above. Returns the tip or null.
CUODataTip* ShowDialogTip(int x, int y, CString strTitle, CString strText, DWORD dwFlags, CWnd* pWnd,
                          BOOL bHide, UINT delay = 0);
void SetDataTipStyle(CFont* pNormal, CFont* pBold, const COLORREF* pBack, const COLORREF* pText,
                     const COLORREF* pTitleBack, const COLORREF* pTitleText);
// The show delay (ms; 0 keeps the current one) and the most lines shown before a scroll bar.
void SetDataTipTiming(WORD wDelay, WORD wMaxLines);
// The path of "DialogTip.cfg" in the settings folder.
CString DialogTipFilePath();
