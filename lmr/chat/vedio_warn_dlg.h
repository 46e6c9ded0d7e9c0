#pragma once
// The live notice: a skinned tool window near the top-left corner of the desktop's work area telling
// the time and title of the broadcast on air. Its close button hides it; a double click brings the
// program forward, opens the video page (command 30097 of the active page frame) and hides it. The
// main frame owns it and keeps it for the run.
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

class CVedioWarnDlg : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    static constexpr int kLeftOffset = 30;
    static constexpr int kTopOffset = 100;

    // A hidden pop-up tool window of the main window.
    bool CreateNotice(HWND mainWindow);
    void ShowNotice(const CString& timeText, const CString& message);
    const CString& GetLastTime() const { return m_lastTime; }
    void Hide();

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CVedioWarnDlg"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window object stays the main frame's when the window goes.
    void OnFinalMessage(HWND) override {}

private:
    void BringProgramForward();
    void OpenVideoPage();

    DuiLib::CPaintManagerUI m_pm;
    DuiLib::CControlUI* m_time = nullptr;
    DuiLib::CControlUI* m_message = nullptr;
    CString m_lastTime;
};
