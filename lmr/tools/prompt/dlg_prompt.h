#pragma once
// The notice window: one notice from the servers or the program in a read-only text pane, sized to
// its lines and centred on its owner. A hover pop-up closes by itself once the mouse leaves it. Web
// addresses and HTML notices are shown as their text until the program has an embedded browser.
#include "common/controls/chat_rich_ed.h"
#include "common/controls/zov_base_dialog.h"

class CDlgPrompt : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgPrompt)
public:
    static constexpr UINT kTemplateId = 10015;
    static constexpr int kTextPaneId = 1309;
    static constexpr int kSaveButtonId = 10060;
    static constexpr UINT kMinimumWidth = 200;
    static constexpr UINT kMinimumHeight = 100;

    // Creates the modeless window with the text shown. With an owner slot the creator keeps its
    // pointer to the window there; the window clears it and deletes itself when it goes. Hover mode 1
    // makes a frameless pop-up that closes once the mouse is away.
    CDlgPrompt(CWnd* parent, const CString& text, CDlgPrompt** ownerSlot, UINT templateId, BYTE hoverMode);

    // SW_SHOW is refused (0) while both the caption and the text are empty; else 1 when shown.
    int ShowPrompt(int showCommand);
    // Replaces the notice; an empty text hides the window. Delayed: hidden now and brought to the
    // front again a second later. Returns 0.
    int SetNoticeText(const CString& text, int delayed);

    const CString& GetNoticeText() const { return m_text; }
    CChatRichEd& TextPane() { return m_textPane; }
    UINT_PTR ShowTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR HoverTimerId() const { return reinterpret_cast<UINT_PTR>(this) + 1; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    // "OnTitleChange" from the page shown: its title becomes the caption unless it is the notice's
    // own file or page.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayoutContent();
    void FitToLines();
    void Close();

    CChatRichEd m_textPane;
    CString m_text;
    BYTE m_hoverMode;
};
