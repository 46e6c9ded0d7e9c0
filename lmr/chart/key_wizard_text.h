#pragma once
// The code typed into the keyboard wizard so far. The wizard lends its text while it is open, so
// that pages and panes can read a typed shortcut with the key that ends it and clear it once used.
#include "platform/base/cstring.h"

// Null takes the text back.
void SetKeyWizardText(CString* text);
// Null when no wizard lends its text.
CString* GetKeyWizardText();
