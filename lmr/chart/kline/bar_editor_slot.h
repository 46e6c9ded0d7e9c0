#pragma once
// The one bar editor of the process, shared by every K-line pane: "修改数据" asks the page to make it
// when there is none and only gives it the focus when there is; a pane whose bar the user picks by a
// double click binds itself to it with "Compile Data".
class CCutTechAnalysis;
class CUOView;
class CWnd;

// The editor's slot: the editor clears it as it goes.
CWnd*& BarEditorSlot();
// "修改数据" of the pane: non-zero when an editor is there afterwards.
int OpenBarEditor(CCutTechAnalysis* pane, CUOView* view);
// Binds the editor, when one exists, to the pane and shows its current bar; a null pane (one going
// away) unbinds it.
void NotifyBarEditor(CCutTechAnalysis* pane);
// Whether an editor is open and shown.
bool IsBarEditorShown();
