#pragma once
// The drawing tools by tool id: their names, how the host places them and the line class made for
// each. Ids without a tool here make no line (the reader of a lines file stops at one).
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

class CDrawLine;
class DrawLineHost;

enum class LinePlacing {
    // The second anchor follows the mouse until the next press.
    Drag,
    // Each press places the next anchor.
    Clicks,
    // One press places the line.
    OneClick,
};

struct LineToolInfo {
    int id;
    const char* name;
    LinePlacing placing;
    // The handle the host moves right after creation.
    int initialHandle;
    // Anchors a click tool places.
    int anchors;
};

// The tool of the id, null for an id without one.
const LineToolInfo* FindLineTool(int id);
// A new line of the tool's class over the rectangle, owned by the host; null for an unknown id and
// for the order-entry line, which the lines file does not restore.
CDrawLine* CreateLine(DrawLineHost* host, int id, const RECT& rect);
// The same for a line the user draws: the order-entry line too.
CDrawLine* CreateToolLine(DrawLineHost* host, int id, const RECT& rect);
