/*
 * Works on a dialog's items in its client coordinates, and hands file errors to a message box and
 * typed keys to the active page frame.
 */
#include "lmr/tools/blocks/dialog_items.h"

#include "lmr/views/page_frame_base.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file.h"
#include "platform/window/message_box.h"
#include "platform/window/wnd.h"

// Looks at direct children only, in window order, and returns the first whose whole text matches,
// or null.
CWnd* FindChildByText(CWnd* parent, LPCSTR text) {
    for (CWnd* child = parent->GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        CString shown;
        child->GetWindowText(shown);
        if (shown == text)
            return child;
    }
    return nullptr;
}

namespace {

CRect ItemRect(CWnd* dialog, CWnd* item) {
    CRect rect;
    item->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    return rect;
}

} // namespace

void MoveItemBy(CWnd* dialog, int id, int dx, int dy) {
    if (CWnd* item = dialog->GetDlgItem(id)) {
        CRect rect = ItemRect(dialog, item);
        rect.OffsetRect(dx, dy);
        item->MoveWindow(&rect);
    }
}

// The distance is the target less the present left edge: an item at 90 sent to 10 moves by -80,
// and a repeated call moves it by 0.
void MoveItemLeftTo(CWnd* dialog, int id, int x) {
    if (CWnd* item = dialog->GetDlgItem(id))
        MoveItemBy(dialog, id, x - ItemRect(dialog, item).left, 0);
}

// Call it straight after the failure, since another system call in between can replace the last
// error.
void ReportFileError(LPCSTR path) {
    const CFileException error(CFileException::OsErrorToException(static_cast<LONG>(::GetLastError())), -1,
                               path);
    char text[512] = {};
    error.GetErrorMessage(text, sizeof text);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool OfferKeyToCodeEntry(MSG* message, HWND window) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return false;
    HostKeyOffer offer{message, window};
    return frame->SendMessage(messages::CompileDataMessage(), compile_code::KeyTyped,
                              reinterpret_cast<LPARAM>(&offer)) != 0;
}
