#pragma once
// A strip of self-drawn button groups on a dialog bar: the top title (groups "Left", "Middle" and
// "Right"), the tool strips 11 to 22, the left menu 100 and the plain background 101. Its buttons
// send commands to the active page frame, drop lists down or run the strips' own commands.
#include "lmr/ui/title_strip.h"

#include "common/controls/dialog_bar_base.h"

class CFrameWnd;
class CHtmlInfoDlg;
class CMoreHtmlView;

class CMainFrmTopTitle : public CDialogBarBase {
    DECLARE_DYNAMIC(CMainFrmTopTitle)
public:
    // Not 30890, the restart prompt's template: one program's templates are found by id, so a
    // second table of the same id would replace the first.
    static constexpr UINT kTemplateId = 30896;
    // The bar the main window docks along its top edge: the hypertext title on its page, made on the
    // empty template the docking bars share.
    static constexpr UINT kMainBarId = 30884;
    static constexpr UINT kMainBarTemplateId = 30884;
    static constexpr int kMainBarHeight = 30;
    static constexpr const char* kMainBarPage = "title.htm";
    // Posted by a button of the strip whose file the user changed: the strip reads its buttons
    // again. Posted, as the button that asks is among those that go.
    static constexpr UINT kReloadButtonsMessage = WM_USER + 0x310;
    // The group whose strip is a hypertext page rather than buttons.
    static constexpr int kHypertextGroup = 1;

    CMainFrmTopTitle(int group, int layout, const CString& source, int panelX, int panelY, int noLeftWidth);
    ~CMainFrmTopTitle() override;

    // The hypertext title docked along the frame's top edge; null when it cannot be made.
    static CControlBar* CreateOnMainFrame(CFrameWnd* frame);

    CRect GetPreferredRect() const;
    ITitleStrip* GetStrip() const { return m_strip.get(); }
    // The hypertext panel of group 1 (its page from the source, placed at the panel position), or
    // null: the tests' way to it, as the strip navigates it itself.
    CWnd* GetPanelWindow() const;
    // The page view of the strip's hypertext panel, or null.
    CMoreHtmlView* GetPanelView() const;
    // The hypertext panel shows the page; nothing without a panel.
    void NavigatePanel(const CString& page);
    // A choice of the linked list for this strip's group (the owner is the bar that passes it on);
    // the strip lays itself out again.
    void UpdateLinkedGroup(CWnd* owner, int number, UINT command);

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
    afx_msg LRESULT OnNavigatePanel(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The strip's page panel at the position its page is found by; false when it cannot be made.
    bool MakePanel(const CString& page, int x, int y);
    void CreateHypertextPanel();
    // The web page of the top row's last strip, from [WebButton] of the button file; none when its
    // address is empty.
    void CreateWebPanel();
    void PlacePanel();
    // Over the parent frame's client area, widened by a scroll bar's width so that the page's own
    // scroll bar stays out of sight, after the left width and four pixels up.
    void PlaceHypertextPanel();

    int m_group;
    int m_layout;
    CString m_source;
    std::unique_ptr<ITitleStrip> m_strip;
    bool m_trackingLeave = false;
    int m_panelX;
    int m_panelY;
    int m_leftWidth;
    // The panel clears this when its window goes.
    CHtmlInfoDlg* m_panel = nullptr;
};
