#pragma once
// A column's record in the column dictionary, and the column group that holds such records by
// column id. Records live only in memory: the column property file keeps their fields as text.
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Defaults of every record's data cells, used when a record is built with -1 for them.
constexpr int kColDefaultDataMask = 0x75;
constexpr int kColDefaultDataFormat = 0x26;
// The header format a descriptor resolves a record's -1 to.
constexpr int kColDefaultHeaderFormat = 0x15;

// The fields a settings dialog gives a user-defined column.
struct ColPropertyInit {
    CString caption;
    int dataMask = -1;
    int dataFormat = -1;
    int columnMask = -1;
    int headerFormat = -1;
    int width = 8;
};

class CZovTableColProperty {
public:
    // -1 for the data mask and format takes the defaults above; -1 for the column mask and header
    // format stays until the id's first descriptor resolves it. The caption starts as the id.
    CZovTableColProperty(WORD id, int dataMask, int dataFormat, int columnMask, int headerFormat, int colorId,
                         int width);
    explicit CZovTableColProperty(const ColPropertyInit& init);
    CZovTableColProperty(const CZovTableColProperty&) = delete;
    CZovTableColProperty& operator=(const CZovTableColProperty&) = delete;

    CString caption;
    int dataMask;
    int dataFormat;
    int columnMask;
    int headerFormat;
    int colorId;
    signed char width;
    signed char savedWidth = 0;
    // The group the record was entered in; a two-level parent's spanning caption replaces it.
    CString groupName;
    // Child records of a two-level parent; each is owned by its own group.
    CArray<CZovTableColProperty*, CZovTableColProperty*> children;
    // The group the record was entered in, kept when groupName becomes a spanning caption, so a
    // width saved from a parent column lands in a section that is read back.
    CString entryGroup;
};

// Option bits of a group (bits 16 to 31 of its flag word).
constexpr DWORD kColGroupUsesFile = 1;
constexpr DWORD kColGroupKeepsCaption = 2;
// Kinds of a group (bits 8 to 15).
enum ColGroupKind {
    kColGroupOrdinary = 1,
    kColGroupInternal = 2,
    kColGroupUserDefined = 3,
    kColGroupInfo = 4
};

class CMapWordToPtrEx : public CMapWordToPtr {
public:
    CMapWordToPtrEx() : CMapWordToPtr(10) {}

    // Enters a record, with its line of the column property file applied when the group uses the
    // file, else with its caption from the string table. A record already under the id is
    // replaced (and handed to the dictionary, which keeps it while descriptors may point at it).
    void AddColProperty(WORD id, CZovTableColProperty* record, const CString& groupName);
    // Enters a record as it stands; only for ids the group does not hold yet.
    void PutColProperty(WORD id, CZovTableColProperty* record);
    CZovTableColProperty* FindColProperty(WORD id) const;

    BOOL HasOption(DWORD bits) const { return ((m_flags >> 16) & bits) == bits; }
    void SetOptions(DWORD set, DWORD clear);
    void SetKind(int kind) { m_flags = (m_flags & ~0xFF00u) | ((static_cast<DWORD>(kind) & 0xFF) << 8); }
    int GetKind() const { return static_cast<int>((m_flags >> 8) & 0xFF); }
    // The ids in the order they were entered; an id removed from the map stays here.
    const CWordArray& GetIdList() const { return m_ids; }

private:
    DWORD m_flags = kColGroupUsesFile << 16;
    CWordArray m_ids;
};
