#pragma once
// A title strip of self-drawn button groups as the window that shows it sees it: laid out in a
// rectangle of the window, painted into the window's context, following the mouse, performing a
// press, and telling the tip under a point. The strip bars hold one each; the main window's title
// row can hold one the same way.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <memory>

class CDC;
class CWnd;

class ITitleStrip {
public:
    virtual ~ITitleStrip() = default;
    virtual void LayoutIn(const CRect& area) = 0;
    virtual void PaintInto(CDC* dc, const CRect& area) = 0;
    // TRUE when the hot button changed and the strip wants painting again.
    virtual BOOL MouseMoveAt(CPoint point) = 0;
    virtual BOOL MouseLeft() = 0;
    // TRUE when a button lay under the point and was performed.
    virtual BOOL PressAt(CPoint point) = 0;
    virtual CString TipAt(CPoint point) const = 0;
    // A menu command of the strip's drop-down lists (ids 1 to 47); TRUE when it was one.
    virtual BOOL RunMenuCommand(UINT id) = 0;
    // The room the strip wants: its buttons' extent, widened by its picture.
    virtual CRect GetPreferredRect() const = 0;
    // The buttons and picture read again from the button file, after the user changed them.
    virtual void Reload() = 0;
    // A choice of the linked list of another strip (its entry's number and command id): the K-line
    // strip shows or drops that period's button and keeps the user's list.
    virtual void TakeLinkedChoice(int number, UINT command) = 0;
};

// The strip of the group (0 top title, 11 to 22 tool strips, 100 the left menu, 101 background)
// read from the settings folder's button file; host is the window it is drawn in, which receives
// the buttons' tips and pop-ups.
std::unique_ptr<ITitleStrip> MakeTitleStrip(int group, int layout, const CString& source, CWnd* host);
