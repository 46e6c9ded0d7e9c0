/*
 * Passes digits and backspace on to the base edit, and a point once the text is non-empty and has
 * none yet.
 */
#include "lmr/tools/chart/number_edit.h"

#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CNumberEdit, CZovEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CNumberEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    bool passes = (ch >= '0' && ch <= '9') || ch == VK_BACK;
    if (ch == '.') {
        CString text;
        GetWindowText(text);
        passes = !text.IsEmpty() && text.Find('.') < 0;
    }
    if (passes)
        CZovEdit::OnChar(ch, repeat, flags);
}
