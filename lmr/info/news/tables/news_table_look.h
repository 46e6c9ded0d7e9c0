#pragma once
// The look the news-table windows share: the white set of pictures and colours under the colour
// template "白色经典", the black set under any other; the fold buttons; the news list's colours; and
// folding the window to a strip of its host's splitter.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CWnd;
namespace DuiLib {
struct TNotifyUI;
class INotifyUI;
class CPaintManagerUI;
class CListUI;
} // namespace DuiLib

// The program's current colour template.
CString CurrentColourScheme();
bool IsWhiteScheme(const CString& scheme);
// The current template when it differs from the one a window applied last (which it becomes), with
// whether it is the white one; false when the window shows it already.
bool TakeNewScheme(CString& applied, bool& white);
// "NewTable\<white>" or "NewTable\<black>" as the background picture of the named control.
void SetSchemePicture(DuiLib::CPaintManagerUI& manager, LPCSTR control, bool white, LPCSTR whitePicture,
                      LPCSTR blackPicture);
// The side fold button "Showbtn" and the fold button "ShowbtnEx" for the folded or unfolded state.
void SetFoldButtonPictures(DuiLib::CPaintManagerUI& manager, bool expanded, bool white);
// The scroll bar pictures of a list.
void SetListScrollPictures(DuiLib::CListUI* list, bool white);
// A list's entries in the scheme: text and selected text colours of the caller, the hot text and the
// hot and selected backgrounds of the scheme, and the scroll bar pictures.
void ColourNewsList(DuiLib::CListUI* list, bool white, DWORD text, DWORD selectedText);
// Builds a window from its layout in the program's skin folder and registers the notifier; false
// when the layout cannot be read.
bool BuildSkinnedWindow(DuiLib::CPaintManagerUI& manager, HWND window, LPCSTR layout,
                        DuiLib::INotifyUI* notifier);
// The host view's splitter (its parent) gives the window's cell 200 pixels unfolded and 28 folded,
// the other cell the rest, along the way the splitter divides.
void FoldInHostSplitter(CWnd* hostView, bool expanded);
// True when the notification is of that name.
bool IsNotification(const DuiLib::TNotifyUI& msg, LPCSTR type);
