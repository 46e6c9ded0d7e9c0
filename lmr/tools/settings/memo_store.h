#pragma once
// The memo notebook's files under "Memo\": per instrument code a folder holding the index, a
// sequence of 335-byte records in list order, and one content file per memo named by the memo's
// creation second. The notebook of the empty code keeps its files in the folder "default".
#include "common/store/info_index_file.h"
#include "platform/base/cstring.h"

#include <ctime>
#include <memory>
#include <vector>

// The "Memo\" folder.
CString MemoRootFolder();

// The record's fields: state in memory (0 saved, 1 modified, 255 new), title, date (YYYYMMDD) and
// creation second.
enum MemoState : BYTE { kMemoSaved = 0, kMemoModified = 1, kMemoNew = 255 };
BYTE MemoStateOf(const ZovInfoIndex& record);
void SetMemoState(ZovInfoIndex& record, BYTE state);
CString MemoTitle(const ZovInfoIndex& record);
// At most 64 bytes are kept, never half a character.
void SetMemoTitle(ZovInfoIndex& record, const CString& title);
int MemoDate(const ZovInfoIndex& record);
void SetMemoDate(ZovInfoIndex& record, int date);
std::int32_t MemoCreated(const ZovInfoIndex& record);
void SetMemoCreated(ZovInfoIndex& record, std::int32_t seconds);

// A memo's title from its text: the text before its first CR, at most 64 bytes.
CString MemoTitleOfText(const CString& text);

using MemoRecords = std::vector<std::unique_ptr<ZovInfoIndex>>;

// The whole records of index bytes, each in state saved; a trailing partial record is ignored.
MemoRecords ParseMemoIndex(const BYTE* bytes, size_t size);

class MemoBook {
public:
    // The notebook of the code (the first 6 characters, blanks trimmed); the empty code is the
    // "default" notebook. A code that would leave the folder (a separator, "..", a control
    // character) gives a notebook with no folder, which reads and writes nothing.
    explicit MemoBook(const CString& code);

    bool HasFolder() const { return !m_folder.IsEmpty(); }
    bool IsDefault() const { return m_default; }
    CString Folder() const { return m_folder; }
    CString IndexPath() const;
    CString ContentPath(const ZovInfoIndex& record) const;

    // The records of the index (none when it cannot be read).
    MemoRecords LoadIndex() const;
    // Writes the listed records that are not new, in order, with state saved. An empty list
    // removes the instrument's folder; the default notebook keeps its folder and empties its
    // index, so that deleted memos stay deleted. False when nothing could be written.
    bool SaveIndex(const std::vector<ZovInfoIndex*>& listed, bool* createdFolder = nullptr) const;

    CString ReadContent(const ZovInfoIndex& record) const;
    // The content file gets the text's bytes; the record becomes saved. False when the file cannot
    // be written (the record stays as it was).
    bool WriteContent(ZovInfoIndex& record, const CString& text, bool* createdFolder = nullptr) const;

    // The creation second for a new memo: now, or the first later second that neither a content
    // file nor one of the records uses, so no two memos share a content file.
    std::int32_t FreeCreationSecond(std::time_t now, const std::vector<ZovInfoIndex*>& records) const;

private:
    bool MakeFolder(bool* created) const;

    CString m_folder;
    CString m_stem;
    bool m_default = false;
};
