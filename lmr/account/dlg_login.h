#pragma once
// The splash that stands on the screen while the program connects to the quote server and takes
// its first market initialisation: a picture, one status line and a close spot. An invisible
// connection worker (made by the installed factory) does the work and ends the splash with OK.
// With no server configured the splash goes on from the local store at once; when no configured
// server answers it asks whether to use the local data, change the settings or quit. The close spot
// quits: DoModal then answers IDCANCEL.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/login_pos_region.h"
#include "lmr/account/login_splash.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>
#include <vector>

class CDlgLogin : public CZovBaseDialog, public CLoginSplash {
    DECLARE_DYNAMIC(CDlgLogin)
public:
    static constexpr UINT kTemplateId = 10346;
    static constexpr int kHtmlRegionId = 10465;
    static constexpr int kCloseRegionId = 4098;

    using ControlItem = LoginControlItem;

    CDlgLogin();
    ~CDlgLogin() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* SplashWindow() override { return this; }
    void SetStatusText(LPCSTR lpszText) override;
    void FinishLogin() override;
    void StartOffline() override;
    UnreachableChoice AskWhenUnreachable() override;

    // Deletes a previous worker and makes a new one through the installed factory.
    void CreateConnectionWorker();

    const CString& GetStatusText() const { return m_strStatus; }
    const CRect& GetStatusRect() const { return m_rcStatus; }
    const std::vector<ControlItem>& GetRegions() const { return m_arrRegions; }
    CWnd* GetWorker() const { return m_pWorker.get(); }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void AddRegion(int nId, LPCSTR lpszKey);
    // The close spot is the second region; null with fewer than two.
    const CRect* CloseRegion() const;

    CBitmap m_bmpBackground;
    std::vector<ControlItem> m_arrRegions;
    int m_nHover = 0;
    CString m_strStatus;
    std::unique_ptr<CFont> m_pStatusFont;
    CRect m_rcStatus;
    std::unique_ptr<CWnd> m_pWorker;
};
