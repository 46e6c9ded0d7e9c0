#include "lmr/account/control_font.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

void SetControlFont(CWnd* control, CFont* font) {
    if (control != nullptr && font != nullptr)
        control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), TRUE);
}
