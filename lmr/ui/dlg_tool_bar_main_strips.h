#pragma once
// The main window's own tool bars of button groups: the row along the top under the menu bar (nine
// groups) and the narrow column down the left edge (two groups). The strips themselves come from the
// button-strip kit; these bars only make, place and release them. Neither can be resized or zoomed.
#include "lmr/frame/button_strip_kit.h"
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"

#include <array>

class CFrameWnd;

// Shared by both bars: the kit, and a bar that paints nothing of its own and ignores the mouse.
class CDlgToolBarStrips : public CDlgToolBarBase {
    DECLARE_DYNAMIC(CDlgToolBarStrips)
public:
    explicit CDlgToolBarStrips(ButtonStripKit kit);

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    int OnCreateBar(LPCREATESTRUCT lpCreateStruct) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    void SaveBarSize() override;
    CSize GetDefaultSize() override;

protected:
    // Makes the strip of each group on this bar; a strip that cannot be made leaves its place empty.
    template <size_t N>
    void MakeStrips(const std::array<int, N>& groups, std::array<CWnd*, N>& strips, UINT id, UINT style);
    template <size_t N> void DestroyStrips(std::array<CWnd*, N>& strips);
    CRect PreferredRectOf(CWnd* strip) const;

    ButtonStripKit m_kit;
};

class CDlgToolBarMainEx : public CDlgToolBarStrips {
    DECLARE_DYNAMIC(CDlgToolBarMainEx)
public:
    static constexpr UINT kStyle = 0x2830;
    static constexpr int kHeight = 27;
    // The groups in their places from left to right; the last takes the rest of the row.
    static constexpr std::array<int, 9> kGroups = {11, 12, 14, 13, 22, 15, 16, 18, 20};
    static constexpr int kLinkedGroup = 14;

    explicit CDlgToolBarMainEx(ButtonStripKit kit);
    // Made along the top of the main window, 27 pixels high; null when it cannot be made.
    static CDlgToolBarMainEx* CreateOnMainFrame(CFrameWnd* main, ButtonStripKit kit);

    int LoadStrips();
    // The entry chosen in the group-13 list goes to the group-14 strip, whose width may change.
    void UpdateLinkedStrip(int number, UINT command);
    CWnd* GetStrip(int position) const { return m_strips[position]; }

    void ReleaseContent() override;
    void RecalcContentLayout() override;

private:
    std::array<CWnd*, 9> m_strips{};
};

class CDlgToolBarMainLeft : public CDlgToolBarStrips {
    DECLARE_DYNAMIC(CDlgToolBarMainLeft)
public:
    static constexpr UINT kStyle = 0x1430;
    static constexpr int kWidth = 56;
    static constexpr std::array<int, 2> kGroups = {100, 101};

    explicit CDlgToolBarMainLeft(ButtonStripKit kit);
    // Made down the left of the main window, 56 pixels wide; null when it cannot be made.
    static CDlgToolBarMainLeft* CreateOnMainFrame(CFrameWnd* main, ButtonStripKit kit);

    int LoadStrips();
    CWnd* GetStrip(int position) const { return m_strips[position]; }
    // The left menu's strip reads its entries again and shows the one its file marks as chosen.
    void UpdateSelectedButton();
    // The same on the left tool bar of the program's main window, when it has one.
    static void UpdateMainWindowSelection();

    void ReleaseContent() override;
    void RecalcContentLayout() override;

private:
    std::array<CWnd*, 2> m_strips{};
};
