#pragma once
// How the main tool bars and the status bar get their strips of button groups: the title-strip class
// makes a strip for a group of a button file (or a hypertext page) as a bar with the holder as its
// parent, says how wide and high it wants to be, and takes the entry chosen in a linked group's list.
// A strip deletes itself when its window goes. Without a kit the holder has no strips.
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <functional>

class CWnd;

// What a strip is made of: its group, layout, the button file or page it shows, where its hypertext
// panel stands and whether it leaves out its left width.
struct ButtonStripSpec {
    int group = 0;
    int layout = 1;
    const char* source = "";
    int panelX = 1;
    int panelY = 0;
    int noLeftWidth = 0;
};

struct ButtonStripKit {
    // The strip, created on the parent with the template, bar style and control id; null when it
    // cannot be made.
    std::function<CWnd*(CWnd* parent, const ButtonStripSpec& spec, UINT templateId, UINT style, UINT id)>
        make;
    // The strip's preferred rectangle: its right edge is its width, its bottom its height.
    std::function<CRect(CWnd* strip)> preferredRect;
    // The entry (number, command) chosen in a linked group's list, with the tool bar as owner.
    std::function<void(CWnd* strip, int number, UINT command, CWnd* owner)> updateLinkedGroup;
    // The strip reads its buttons again from its file and is painted anew.
    std::function<void(CWnd* strip)> reload;
};
