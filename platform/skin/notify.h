#pragma once
// Notifications: what a control tells the windows that registered with its paint manager, by name.
// The names are the program's ("click", "itemselect", "showhideat"...), so a window compares texts.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"

namespace DuiLib {

class CControlUI;

struct TNotifyUI {
    CString sType;        // the notification's name, one of the texts below
    CControlUI* pSender;  // the control it is about
    DWORD dwTimestamp;    // GetTickCount when it was sent
    POINT ptMouse;        // the mouse in the window's client coordinates
    WPARAM wParam;        // as the notification says below, else 0
    LPARAM lParam;
};

class INotifyUI {
public:
    virtual void Notify(TNotifyUI& msg) = 0;

protected:
    ~INotifyUI() = default;
};

// The names, each with its sender and what wParam and lParam carry.
inline constexpr char kNotifyWindowInit[] = "windowinit";     // the root, after the first layout
inline constexpr char kNotifyClick[] = "click";               // a button released over itself
inline constexpr char kNotifyButtonDown[] = "buttondown";     // a button pressed
inline constexpr char kNotifySelectChanged[] = "selectchanged"; // an option selected or cleared
inline constexpr char kNotifyItemSelect[] = "itemselect";     // a list or combo: wParam new index, lParam old
inline constexpr char kNotifyItemClick[] = "itemclick";       // a list entry, or a clickable label or picture
inline constexpr char kNotifyItemLeftClick[] = "lbuttonItemclk"; // a list entry, right after "itemclick"
inline constexpr char kNotifyItemActivate[] = "itemactivate"; // a list entry double-clicked or given Enter
inline constexpr char kNotifyReturn[] = "return";             // an edit given Enter
inline constexpr char kNotifyTextChanged[] = "textchanged";   // an edit whose text the user changed
inline constexpr char kNotifyShowHideAt[] = "showhideat";     // the same edit, right after "textchanged"
inline constexpr char kNotifySetFocus[] = "setfocus";
inline constexpr char kNotifyKillFocus[] = "killfocus";
inline constexpr char kNotifyTimer[] = "timer";               // a control's timer: wParam the timer id
inline constexpr char kNotifyMenu[] = "menu";                 // right click on a control with menu="true"
inline constexpr char kNotifyScroll[] = "scroll";             // a container the user scrolled
inline constexpr char kNotifyMouseWheel[] = "mousewheel";     // a scrollable container under the wheel:
                                                              // wParam the wheel's WPARAM
inline constexpr char kNotifyMouseEnter[] = "mouseenter";     // the mouse came over the control
inline constexpr char kNotifyMouseLeave[] = "mouseleave";     // the mouse left it (children count as inside)
inline constexpr char kNotifyDoubleClick[] = "lbuttondclk";   // a double click on the control
inline constexpr char kNotifyButtonHot[] = "lbttonfocus";     // the mouse came over a button
inline constexpr char kNotifyButtonCold[] = "lbuttondkillfocus"; // the mouse left a button

} // namespace DuiLib
