#pragma once
// The columns an owner-drawn list can show, the ones it shows now in display order, and each one's
// caption, alignment, width and kind; kept per named list in "Setting\Gfx-Column.ini".
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CGfxListCtrl;
class CGfxRecordset;

class CGfxColumnManager {
public:
    struct CGfxColumn {
        int id = 0;
        int align = 0;
        int width = 0;
        int image = -1;
        DWORD flags = 0;
        CString text;
        CString text2;
        CString descr;
        // A lookup column shows the display field of the lookup record whose key field holds the
        // stored value; the lookup is the owner's, kept open while the list is bound.
        CGfxRecordset* lookup = nullptr;
        int keyField = -1;
        int displayField = -1;
        // An image column is named by its description, else by its caption.
        CString DisplayName() const;
    };

    CGfxColumnManager();
    CGfxColumnManager(const CGfxColumnManager& from) = default;
    CGfxColumnManager& operator=(const CGfxColumnManager&) = delete;

    int AddColumn(int id, LPCTSTR text, LPCTSTR text2, int align, int width, DWORD flags, int image,
                  LPCTSTR descr);
    int FindColumn(int id) const;
    int FindShownColumn(int id) const;
    bool IsShownColumn(int id) const { return FindShownColumn(id) >= 0; }
    bool SetShownColumns(int count, const int* ids);
    void LoadColumns(const CString& name);
    void SaveColumns(const CString& name);
    void ClearStored();
    void SaveCurrent(CGfxListCtrl& list);
    bool ApplyToList(CGfxListCtrl& list);
    bool ReadFromList(CGfxListCtrl& list);
    // The format dialog hands its edited definitions back this way.
    void SwapDefinitions(CGfxColumnManager& other) { m_columns.swap(other.m_columns); }

    const CString& FilePath() const { return m_filePath; }
    void SetListName(const CString& name) { m_listName = name; }
    const CString& ListName() const { return m_listName; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    CGfxColumn& Column(int index) { return m_columns[static_cast<size_t>(index)]; }
    const CGfxColumn& Column(int index) const { return m_columns[static_cast<size_t>(index)]; }
    const CGfxColumn* ColumnOfId(int id) const;
    // Makes the column of the id a lookup column edited with fixed choices; false without it.
    bool SetColumnLookup(int id, CGfxRecordset* lookup, int keyField, int displayField);
    const std::vector<int>& Shown() const { return m_shown; }

private:
    CString m_filePath;
    std::vector<CGfxColumn> m_columns;
    std::vector<int> m_shown;
    CString m_listName;
};
