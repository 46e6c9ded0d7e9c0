#include "rorovozi/skin/skin_button.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "rorovozi/skin/render_manager.h"

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

enum ImageState { kNormalState, kHighlightState, kPressedState, kFocusState };

} // namespace

BOOL CSkinButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CButton::Create(caption, style | BS_PUSHBUTTON, rect, parent, id);
}

void CSkinButton::SetBackImage(const std::string& normal, const std::string& highlight,
                               const std::string& pressed, const std::string& focus, const RECT*) {
    m_images[kNormalState] = normal;
    m_images[kHighlightState] = highlight;
    m_images[kPressedState] = pressed;
    m_images[kFocusState] = focus;
    if (GetSafeHwnd())
        Invalidate();
}

void CSkinButton::SetCheckImage(const std::string& normal, const std::string& highlight,
                                const std::string& tickedNormal, const std::string& tickedHighlight) {
    m_checkImages[0] = normal;
    m_checkImages[1] = highlight;
    m_checkImages[2] = tickedNormal;
    m_checkImages[3] = tickedHighlight;
}

// A radio keeps its own check mark: the dialog sets it, clicks only notify.
void CSkinButton::SetButtonType(int type) {
    m_type = type;
    if (GetSafeHwnd())
        SetButtonStyle(type == kRadioButton ? BS_RADIOBUTTON : BS_PUSHBUTTON);
}

void CSkinButton::SetSize(int width, int height) {
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinButton::OnPaint() {
    const std::string& path = m_type == kRadioButton
                                  ? m_checkImages[GetCheck() ? 2 : 0]
                                  : m_images[(GetState() & BST_PUSHED) ? kPressedState : kNormalState];
    CImageEx* image = path.empty() ? nullptr : CRenderManager::GetInstance()->GetImage(path);
    if (!image || image->IsNull()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_backColour);
    if (m_type == kRadioButton) {
        image->DrawImage(&dc, 0, (client.Height() - image->GetHeight()) / 2);
        client.left += image->GetWidth() + 4;
    } else {
        image->DrawImage(&dc, 0, 0, client.Width(), client.Height());
    }
    CString text;
    GetWindowText(text);
    platform::ScopedSelect font(dc.GetSafeHdc(), SkinFontHandle(m_font));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColour);
    ::DrawText(dc.GetSafeHdc(), text, -1, &client,
               (m_type == kRadioButton ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
}
