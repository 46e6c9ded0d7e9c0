#pragma once
// Gives a dialog's control a font of the dialog's own making; a missing control or font is passed
// over, so that a face without the control still opens.
class CFont;
class CWnd;

void SetControlFont(CWnd* control, CFont* font);
