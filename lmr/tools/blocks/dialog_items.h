#pragma once
// Small steps on a dialog's items: a label found by its text (labels of the templates have no id of
// their own) and items moved in client pixels.
#include "platform/base/win_types.h"

class CWnd;
struct MSG;

CWnd* FindChildByText(CWnd* parent, LPCSTR text);
void MoveItemBy(CWnd* dialog, int id, int dx, int dy);
// Puts the item's left edge at x, keeping its width and height.
void MoveItemLeftTo(CWnd* dialog, int id, int x);

// The framework's report of a file that could not be written or moved: the message of the thread's
// last system error, in a box.
void ReportFileError(LPCSTR path);

// Offers a key typed in the dialog's window to the active page frame's code entry, which opens the
// keyboard wizard for it; true when the entry took the key.
bool OfferKeyToCodeEntry(MSG* message, HWND window);
