#pragma once
// "软件更新": the release notes of the version now installed, shown once after the updater restarted
// the program, as the company-data server's page "/<version>/<version>.html" in the program's one
// update-notes browser. The window paints its own orange caption band with the title, its close and
// maximise buttons and its frame strips from the pictures of face 3; it is dragged by its band,
// sized from its edges and maximised to the screen above the taskbar. Escape and the close button
// hide it; opened again, it shows the page anew in the same browser.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"

class ClientHandler;

class CDlgUpdateHints : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 10382;
    static constexpr int kCaptionHeight = 35;
    static constexpr int kButtonWidth = 36;
    static constexpr int kSideStrip = 7;
    static constexpr int kBottomStrip = 8;
    static constexpr COLORREF kBandColour = RGB(255, 116, 28);
    // What the browser tells the window of a key in the page (lParam the key).
    static constexpr UINT kBrowserKeyMessage = WM_USER + 2100;

    CDlgUpdateHints();

    // The one window of the process, made on the first call, centred and shown; null when it cannot
    // be made.
    static CDlgUpdateHints* Show();
    // The browser of the notes, null before the first page.
    static ClientHandler* Browser();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT OnNcHitTest(CPoint point) override;
    // Loads the page of the program's version into the browser, made on the first call.
    void OpenUpdatePage();
    // The content's rectangle: inside the strips, below the band.
    CRect ContentRect() const;
    const CString& CloseBitmap() const { return m_closeBitmap; }

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    // Nothing is erased: the painting covers the window.
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
    // Escape in the page hides the window as Escape on it does.
    afx_msg LRESULT OnBrowserKey(WPARAM, LPARAM key);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void SetBitmapNames();

    CString m_sideBitmap;
    CString m_bottomBitmap;
    CString m_closeBitmap;
    CString m_maximizeBitmap;
};

// The address of the notes of that version: "F10.cfg" [IP] "ip" (else the deployment's company-data
// server) when it answers, else the secondary company-data server; empty without any server.
CString UpdateNotesAddress(const CString& version);
