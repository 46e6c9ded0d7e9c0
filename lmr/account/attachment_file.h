#pragma once
// A received attachment written to a file of its own and handed to the desktop: a fresh name in the
// temporary folder that only the user can read, with the attachment's extension. Only documents and
// pictures are opened; any other kind is written and its folder named to the user, and program or
// command files are never opened.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>

// Extensions of program and command files, which are never opened nor taken as attachments.
bool IsProgramExtension(const CString& extension);
// Whether a file of the extension (with its dot) goes to the desktop's opener.
bool IsViewableAttachment(const CString& extension);
// Writes the data to a new file named "attach…" plus the extension; its path, or empty when it
// cannot be written.
CString WriteAttachmentToTempFile(const BYTE* data, size_t length, const CString& extension);
// Writes the attachment and opens it when it is viewable; a kind that is not shows where it was
// written. The path, or empty.
CString SaveAttachmentToTempFile(const BYTE* data, size_t length, const CString& extension, HWND owner);
