#pragma once
// The HTML tool bar across the top of the main window: a local page ("htmlToolbar.htm" of face 1,
// kind 10) in an HTML panel, with the main window's menu bar showing through a hole in the page at
// the place "FilterMenu.cfg" gives. Double-clicking the bar maximises or restores the main window;
// dragging it moves a window that is not maximised.
#include "common/controls/dialog_bar_base.h"
#include "common/controls/zov_base_dialog.h"

#include <memory>

class CHtmlInfoDlg;
class CMainFrame;

// Where the menu bar stands in the tool bar: offsets and alignments of "FilterMenu.cfg" [IE菜单条].
struct MenuBarPlacement {
    // 1 left, 2 centred, any other value right.
    int align = 0;
    // 1 top, 2 centred, 3 bottom, any other value top.
    int verticalAlign = 0;
    int left = 0;
    int top = 0;
};

// The menu bar's rectangle of the given size in the tool bar's area (its client rectangle grown by 4
// pixels at the top and the bottom). Only right and bottom alignment keep the bar from going past
// the area's left or top edge.
CRect PlaceMenuBar(const CRect& area, CSize menuBar, const MenuBarPlacement& placement);

class CHtmlToolBar : public CDialogBarBase {
    DECLARE_DYNAMIC(CHtmlToolBar)
public:
    static constexpr UINT kTemplateId = 30925;
    static constexpr UINT kBarId = 30925;
    static constexpr int kDefaultHeight = 21;
    static constexpr int kAreaGrowth = 4;
    static constexpr char kPageName[] = "htmlToolbar.htm";

    CHtmlToolBar();
    ~CHtmlToolBar() override;

    // Made over the main window as wide as the screen and as high as the options say.
    BOOL CreateOn(CMainFrame* frame);
    CHtmlInfoDlg* GetHtmlDialog() const { return m_dialog; }
    const MenuBarPlacement& GetPlacement() const { return m_placement; }
    // The menu bar's place and the page's hole laid out again.
    void Arrange();
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CMainFrame* Frame() const;
    CWnd* MenuBar() const;
    CSize MenuBarExtent() const;

    // Set by the panel's owner slot: cleared when the panel goes.
    CHtmlInfoDlg* m_dialog = nullptr;
    MenuBarPlacement m_placement;
};

// The tool bar over the frame, or null when it cannot be made (the frame then keeps its own bars).
std::unique_ptr<CControlBar> MakeHtmlToolBar(CMainFrame* frame);
