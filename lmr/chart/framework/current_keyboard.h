#pragma once
// The keyboard templates: files of the "Keyboard" folder, each holding the key tables under the
// template's name, the current one named in "windowstyle.ini".
#include "platform/base/cstring.h"

// The folder of the template files.
CString KeyboardFolder();
// The template file's path; empty for a name that would leave the folder (a separator, "..", a
// control character) or an empty one.
CString KeyboardTemplatePath(const CString& name);
// Loads the current template's key tables; the argument is not used. Nothing happens without a
// current template, and a missing file leaves empty tables.
void LoadCurrentKeyboard(void* unused);
