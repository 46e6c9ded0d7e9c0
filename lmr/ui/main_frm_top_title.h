#pragma once
// A strip of self-drawn button groups on a dialog bar: the top title (groups "Left", "Middle" and
// "Right"), the tool strips 11 to 22, the left menu 100 and the plain background 101. Its buttons
// send commands to the active page frame, drop lists down or run the strips' own commands.
#include "lmr/ui/title_strip.h"

#include "common/controls/dialog_bar_base.h"

class CFrameWnd;

class CMainFrmTopTitle : public CDialogBarBase {
    DECLARE_DYNAMIC(CMainFrmTopTitle)
public:
    static constexpr UINT kTemplateId = 30890;
    // The bar the main window docks along its top edge, showing the top title.
    static constexpr UINT kMainBarId = 30890;
    static constexpr int kMainBarHeight = 30;
    // Posted by a button of the strip whose file the user changed: the strip reads its buttons
    // again. Posted, as the button that asks is among those that go.
    static constexpr UINT kReloadButtonsMessage = WM_USER + 0x310;

    CMainFrmTopTitle(int group, int layout, const CString& source, int panelX, int panelY, int noLeftWidth);
    ~CMainFrmTopTitle() override;

    // The strip of the top title docked along the frame's top edge; null when it cannot be made.
    static CControlBar* CreateOnMainFrame(CFrameWnd* frame);

    CRect GetPreferredRect() const;
    ITitleStrip* GetStrip() const { return m_strip.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnClickUrl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReloadButtons(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_group;
    int m_layout;
    CString m_source;
    std::unique_ptr<ITitleStrip> m_strip;
    bool m_trackingLeave = false;
};
