#pragma once
// The address bar of the HTML tab view: an address box and a go button that open the typed address
// in the view's browser tab. The HTML tab view lives above the pages; it is an HtmlTabHost, and
// the bar reaches it only through that. Command updates never disable the bar's controls.
#include "common/controls/dialog_bar_base.h"
#include "platform/controls/combo_box_ex.h"

// What the address bar asks of the HTML tab view that holds it.
class HtmlTabHost {
public:
    // Opens the address in the view's browser tab; a view without one adds it ("请稍候……").
    virtual void OpenUrlInTab(LPCSTR url) = 0;

protected:
    ~HtmlTabHost() = default;
};

// The address box: Enter opens the typed address in the HTML tab view above the bar.
class CComboBoxExAddress : public CComboBoxEx {
    DECLARE_DYNAMIC(CComboBoxExAddress)
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
};

class CDialogBarIE : public CDialogBarBase {
    DECLARE_DYNAMIC(CDialogBarIE)
public:
    // The HTML tab view creates the bar from this template, under the same id.
    static constexpr UINT kTemplateId = 30878;
    static constexpr UINT kBarStyle = 0x2830;
    static constexpr UINT kAddressBoxId = 1001;
    static constexpr UINT kGoButtonId = 10070;
    // A visible child, an editable drop-down that scrolls its text sideways.
    static constexpr DWORD kAddressBoxStyle = 0x50000042;

    CComboBoxExAddress& GetAddressBox() { return m_address; }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OpenTypedAddress();
    DECLARE_MESSAGE_MAP()

private:
    CComboBoxExAddress m_address;
};
