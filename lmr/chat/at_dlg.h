#pragma once
// The mention notice: slides in at the right edge of the screen, 30 pixels each 100 ms, when
// somebody mentions the user; closed by its button, and a double click brings the main window back.
#include "lmr/chat/chat_popup.h"

class CATDlg : public CChatPopup {
public:
    static constexpr UINT_PTR kSlideTimer = 100;
    static constexpr UINT kSlideMs = 100;
    static constexpr int kSlideStep = 30;

    void ShowNotice(const CString& title, const CString& text);
    void Notify(DuiLib::TNotifyUI& msg) override;
    int GetNoticeHeight() const { return m_height; }
    int GetRevealedWidth() const { return m_revealed; }

protected:
    LPCSTR GetWindowClassName() const override { return "CATDlg"; }
    LPCSTR LayoutFile() const override { return "AT.xml"; }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Slide();
    void BringMainWindowBack();

    RECT m_work{};
    int m_revealed = 0;
    int m_height = 0;
};
