#pragma once
// The floating drawing-tool palette: six group buttons (each showing the group's last tool, with a
// "more" button that opens the group's list), the drawing functions and three switches. A press
// never draws: the palette turns the button's caption into a command and sends it to the main
// frame, which routes it to the active chart view. The palette keeps only what it shows: the
// current tool's highlight, each group's tool, the switches and its place.
#include "lmr/tools/chart/draw_line_list.h"

#include "platform/base/cstring.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"
#include "platform/window/wnd.h"

#include <array>

class CFrameWnd;

class CDrawLineTool : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    static constexpr UINT kEnableTimer = 1;
    static constexpr UINT kEnableTimerMs = 500;
    static constexpr DWORD kHighlight = 0xFFD2E0ED;
    static constexpr DWORD kNormal = 0xFFF5F5F5;

    // Reads the kept hidden-lines flag ("UserSeting.ini" [画图工具工具] 显示隐藏) into the charts'.
    CDrawLineTool();
    ~CDrawLineTool() override;

    // The palette window, a pop-up tool window over the frame, and the window object the frame
    // handles it by; null when the layout cannot be built.
    CWnd* CreatePalette(CWnd* frame);
    // The program's palette: made over the main frame, its kept tools shown, aimed at the frame; it
    // frees itself with its window. Null when it cannot be made.
    static CWnd* CreateOnFrame(CFrameWnd* frame);
    CWnd* GetWnd() { return m_wnd.m_hWnd != nullptr ? &m_wnd : nullptr; }
    // The palette of the program's run, null while there is none.
    static CDrawLineTool* GetPalette();

    // Where commands go; starts the timer that keeps the buttons enabled as the active view allows.
    void SetTarget(CFrameWnd* frame);
    // Group buttons 1 to 5 show the tools last kept; the hide switch shows its state.
    void LoadSettings();
    // The place (when left and top are positive) and the tools of group buttons 1 to 5.
    void SaveSettings();
    void EnableTools(bool on);
    // The current button's background: highlighted, or normal and no longer current.
    void SetHotBackground(bool on);

    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }
    CDrawLineList& GetList(int group) { return m_lists[static_cast<size_t>(group - 1)]; }
    DuiLib::CControlUI* GetCurrentButton() const { return m_current; }
    int IsSnapping() const { return m_snapping; }
    int IsContinuous() const { return m_continuous; }
    int AreLinesHidden() const { return m_linesHidden; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CDrawLineTool"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hwnd) override;

private:
    bool BuildControls();
    // Inside the work area of its monitor, at (200, 200) when there is room.
    void PlaceFirst();
    bool DragMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnButtonDown(DuiLib::CControlUI* sender);
    void OnClick(DuiLib::CControlUI* sender);
    void OnHot(DuiLib::CControlUI* sender, bool entered);
    void OnPick(int group, const CString& caption);
    // The group button shows the tool: its pictures and its tooltip.
    void ShowToolOnGroup(int group, const CString& caption);
    void ToggleList(int group);
    void HideLists(int lastGroup);
    void Switch(int& state, DuiLib::CControlUI* sender);
    void Run(const CString& caption);
    void AskEnabling();
    bool CurrentBlocksInput() const;
    int GroupOfButton(const DuiLib::CControlUI* control) const;
    int GroupOfMoreButton(const DuiLib::CControlUI* control) const;

    DuiLib::CPaintManagerUI m_pm;
    // The frame side's handle of the palette window (the frame shows, hides and closes it).
    CWnd m_wnd;
    std::array<CDrawLineList, 6> m_lists;
    std::array<DuiLib::CControlUI*, 6> m_groupButtons{};
    std::array<DuiLib::CControlUI*, 6> m_moreButtons{};
    HWND m_parent = nullptr;
    CFrameWnd* m_target = nullptr;
    DuiLib::CControlUI* m_current = nullptr;
    bool m_dragging = false;
    POINT m_dragStart{};
    int m_snapping = 0;
    int m_continuous = 0;
    int m_linesHidden = 0;
    bool m_freesItself = false;
};
