#pragma once
// The server's answers to the HTML dialog's page requests: a packet of named file contents that the
// dialog writes to disk. Type 9 brings files of the program folder, type 8 files that a page shows
// from the temporary folder. The packet is outside input: entries are walked inside its length and
// names are cut at their 260 bytes.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <string>
#include <vector>

inline constexpr WORD kProgramFilesAnswer = 9;
inline constexpr WORD kShownFilesAnswer = 8;
// The notification kind of a record that carries such an answer.
inline constexpr DWORD kHtmlDialogAnswerKind = 1024;

inline constexpr int kAnswerCountOffset = 16;
inline constexpr int kAnswerEntriesOffset = 20;
inline constexpr int kAnswerNameSize = 260;
inline constexpr int kAnswerLengthOffset = 260;
inline constexpr int kAnswerDataOffset = 264;
// An entry's data is followed by one byte (its terminating zero) before the next entry.
inline constexpr int kAnswerEntryOverhead = 265;

struct HtmlDialogAnswerEntry {
    CString name;
    const BYTE* data = nullptr;
    int length = 0;
};

struct HtmlDialogAnswer {
    WORD type = 0;
    std::vector<HtmlDialogAnswerEntry> entries;
};

// The type and the entries that lie whole inside the packet, at most as many as its count says;
// false for a packet too short for its head. The entries point into the packet.
bool ReadHtmlDialogAnswer(const BYTE* packet, int length, HtmlDialogAnswer* answer);

// Whether a type 9 entry may be written at the native path: inside the program folder once ".." and
// links are resolved, not an executable or a loadable library, and not in the folders whose pages
// the program trusts with page commands.
bool IsWritableProgramFile(const std::string& nativePath);

// Writes the bytes through a temporary file renamed over the old one, so a reader never sees half a
// file; false when it cannot be written.
bool ReplaceFileContent(const std::string& nativePath, const BYTE* data, int length);

// Type 9: the entries whose names are writable program files, written; the number written.
int WriteProgramFiles(const HtmlDialogAnswer& answer);
// Type 8: each entry under its name made safe in the temporary folder; the path (Windows form) of
// the first one written, empty when none was.
CString WriteShownFiles(const HtmlDialogAnswer& answer);
