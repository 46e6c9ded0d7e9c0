#pragma once
// The main window's menu bar: one row across the top of the frame that shows the frame's menu in the
// program's own look and, as its title row, stands for the window's caption. Its painting and its
// mouse on the title go through the hook table the frame gives it; the frame keeps its menu (the bar
// shows whatever menu the frame has, also the page frames' menus), and the platform's menu loop
// opens the bar's pop-ups (a press on an item, Alt, F10, Left and Right). The caption buttons sit at
// the bar's right end.
#include "lmr/frame/ext_bar_mdi_right_button.h"
#include "lmr/frame/menu_bar_hooks.h"
#include "lmr/frame/skin_bitmaps.h"

#include "platform/window/control_bar.h"
#include "platform/window/menu_bar.h"

#include <vector>

class CFrameWnd;

class CExtMenuControlBar : public CControlBar, public platform::MenuBarHost {
public:
    static constexpr UINT kBarId = 59398;
    // The mode word: 3 a partner's hidden bar, 5 a menu row with no painter.
    static constexpr int kModePartner = 3;
    static constexpr int kModeNoPainter = 5;
    static constexpr int kDefaultCellWidth = 64;
    static constexpr int kDefaultCellHeight = 19;

    CExtMenuControlBar();
    ~CExtMenuControlBar() override;

    // A visible top-aligned child of the frame that shows the frame's menu; false when the window
    // cannot be made.
    // parent: the window the bar lives in when it is not one of the frame's own bars, which then
    // lays it out.
    BOOL Create(CFrameWnd* frame, const MenuBarHooks& hooks, CSize cell, CWnd* parent = nullptr);
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    // The bar is the title row unless its frame shows a system caption.
    BOOL IsTitleRow() const;
    SkinBitmapCache& Bitmaps() { return m_bitmaps; }
    // In client coordinates, as laid out by the last layout.
    CRect GetTitleRect() const { return m_rcTitle; }
    const std::vector<CRect>& GetItemRects() const { return m_itemRects; }
    // Where the first menu item starts: after the icon and the left area.
    int GetItemsLeft();
    const CExtBarMdiRightButton::ButtonsInfo& GetCaptionButtons() const { return m_buttons; }
    int GetRightReserve() const { return m_nRightReserve; }
    // The row's height: the skin's title band, at least the menu cell and its margins.
    int BarHeight();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    std::vector<RECT> MenuItemRects() override;
    void ShowHotMenuItem(int item) override;
    void MenuChanged() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    // Menu items after the icon and the left area, the caption buttons at the right end, the
    // title over the rest.
    void Layout();
    void PaintBar(CDC* dc);
    void PaintItems(CDC* dc);
    int ItemAt(CPoint point) const;
    UINT TitleMessage(UINT message) const;
    bool InTitle(CPoint point) const;
    HMENU FrameMenu() const;

    MenuBarHooks m_hooks;
    CFrameWnd* m_frame = nullptr;
    int m_nMode = 0;
    int m_nRightReserve = 0;
    int m_leftWidth = 0;
    int m_hot = -1;
    CSize m_cell{kDefaultCellWidth, kDefaultCellHeight};
    CRect m_rcTitle;
    CRect m_rcTopButtons;
    std::vector<CRect> m_itemRects;
    CExtBarMdiRightButton::ButtonsInfo m_buttons;
    bool m_buttonsHovered = false;
    bool m_buttonsPressed = false;
    bool m_trackingLeave = false;
    SkinBitmapCache m_bitmaps;
};
