#pragma once
// The code typed into the keyboard wizard so far. The wizard lends its text while it is open, so
// that pages and panes can read a typed shortcut with the key that ends it and clear it once used.
// Once the wizard has made its choice the text is the name of the program-wide wizard record (the
// current page record the choice was copied into).
#include "platform/base/cstring.h"

// Null takes the text back. The wizard keeps its text in its own window and leaves it as the wizard
// record's name, which the readers fall back to; a lent text stands in for the record in tests.
void SetKeyWizardText(CString* text);
// Null when no wizard lends its text.
CString* GetKeyWizardText();
// The lent text, else the wizard record's name.
CString GetKeyWizardTypedText();
// Empties what GetKeyWizardTypedText reads: a typed code used as a key is not used again.
void ClearKeyWizardText();
