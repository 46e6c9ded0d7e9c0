#pragma once
// Notifications: what a control tells the windows that registered with its paint manager, by name.
// The names are the program's ("click", "itemselect", "showhideat"...), so a window compares texts.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"

namespace DuiLib {

class CControlUI;

struct TNotifyUI {
    CString sType;       // the notification's name, one of the texts below
    CControlUI* pSender; // the control it is about
    DWORD dwTimestamp;   // GetTickCount when it was sent
    POINT ptMouse;       // the mouse in the window's client coordinates
    WPARAM wParam;       // as the notification says below, else 0
    LPARAM lParam;
};

class INotifyUI {
public:
    virtual void Notify(TNotifyUI& msg) = 0;

protected:
    ~INotifyUI() = default;
};

// The names, each with its sender and what wParam and lParam carry (0 where nothing is said).
// The root, after the window's first layout.
inline constexpr char kNotifyWindowInit[] = "windowinit";
// A button pressed, and released over itself.
inline constexpr char kNotifyButtonDown[] = "buttondown";
inline constexpr char kNotifyClick[] = "click";
// The mouse came over a button, and left it.
inline constexpr char kNotifyButtonHot[] = "lbttonfocus";
inline constexpr char kNotifyButtonCold[] = "lbuttondkillfocus";
// An option that became selected (an option without a group: each change).
inline constexpr char kNotifySelectChanged[] = "selectchanged";
// A list or combo whose selection moved: wParam the new index, lParam the old one (-1: none).
inline constexpr char kNotifyItemSelect[] = "itemselect";
// A list entry clicked (then also "lbuttonItemclk"), or a clickable label or picture clicked.
inline constexpr char kNotifyItemClick[] = "itemclick";
inline constexpr char kNotifyItemLeftClick[] = "lbuttonItemclk";
// A list entry double-clicked, or given Enter.
inline constexpr char kNotifyItemActivate[] = "itemactivate";
// An edit given Enter; an edit whose text the user changed (then also "showhideat").
inline constexpr char kNotifyReturn[] = "return";
inline constexpr char kNotifyTextChanged[] = "textchanged";
inline constexpr char kNotifyShowHideAt[] = "showhideat";
// A control that took or lost the keyboard focus.
inline constexpr char kNotifySetFocus[] = "setfocus";
inline constexpr char kNotifyKillFocus[] = "killfocus";
// A control's timer: wParam the timer id.
inline constexpr char kNotifyTimer[] = "timer";
// A right click on a control whose layout asked for a menu.
inline constexpr char kNotifyMenu[] = "menu";
// A container (a list names itself) that the user scrolled, and the wheel turned over a container
// with a vertical scroll bar, moved or not: wParam the wheel message's wParam.
inline constexpr char kNotifyScroll[] = "scroll";
inline constexpr char kNotifyMouseWheel[] = "mousewheel";
// The mouse came over a control, and left it (its children count as inside it).
inline constexpr char kNotifyMouseEnter[] = "mouseenter";
inline constexpr char kNotifyMouseLeave[] = "mouseleave";
// A double click on the control under the mouse.
inline constexpr char kNotifyDoubleClick[] = "lbuttondclk";

} // namespace DuiLib
