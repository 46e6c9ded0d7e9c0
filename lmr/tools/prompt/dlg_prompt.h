#pragma once
// The notice window: one notice from the servers or the program. Plain text shows in a read-only
// text pane, sized to its lines and centred on its owner; a web address or an HTML text shows in an
// embedded web page view. With the skin's two pictures the window draws its own title strip with a
// close button. A hover pop-up closes by itself once the mouse leaves it.
#include "common/controls/chat_rich_ed.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"

class CUOHtmlManView;

class CDlgPrompt : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgPrompt)
public:
    static constexpr UINT kTemplateId = 10015;
    static constexpr int kTextPaneId = 1309;
    static constexpr int kSaveButtonId = 10060;
    static constexpr UINT kMinimumWidth = 200;
    static constexpr UINT kMinimumHeight = 100;
    static constexpr UINT kHtmlViewId = 10001;
    // The drawn title strip and its close button.
    static constexpr int kTitleStrip = 21;
    static constexpr int kCloseSize = 21;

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
    // The web page view, made for the first web notice; null before.
    CUOHtmlManView* HtmlView() const { return m_htmlView; }
    bool ShowsWebContent() const { return m_htmlMode != 0; }
    bool HasTitleStrip() const { return m_titleBitmap.GetSafeHandle() != nullptr; }
    CRect CloseRect() const { return m_closeRect; }
    UINT_PTR ShowTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR HoverTimerId() const { return reinterpret_cast<UINT_PTR>(this) + 1; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    // "OnTitleChange" from the page shown: its title becomes the caption unless it is the notice's
    // own file or page.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayoutContent();
    void FitToLines();
    void Close();
    void LoadTitlePictures();
    // The web notice: an address (with its size and title) or the HTML text's file.
    void ShowWebContent(bool isAddress);
    void ShowPlainText();
    // The client area under the title strip.
    CRect ContentRect() const;

    CChatRichEd m_textPane;
    CString m_text;
    BYTE m_hoverMode;
    CBitmap m_titleBitmap;
    CBitmap m_closeBitmap;
    CRect m_closeRect;
    CUOHtmlManView* m_htmlView = nullptr;
    BYTE m_htmlMode = 0;
};
