#pragma once
// The edit menu of the list's in-place text editors: undo, cut, copy and paste, each enabled when
// the editor can do it, shown where the right button went down.
#include "platform/base/geometry_classes.h"

class CRichEditCtrl;

constexpr UINT kGfxUndoCommand = 57643;
constexpr UINT kGfxCutCommand = 57635;
constexpr UINT kGfxCopyCommand = 57634;
constexpr UINT kGfxPasteCommand = 57637;

// Shows the menu at the screen point and carries out the command chosen.
void TrackEditorMenu(CRichEditCtrl& editor, CPoint screen);
