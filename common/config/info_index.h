#pragma once
// One information index record as the information servers send it and the index and favourites
// files keep it, and a group of records sharing a group key.
#include "platform/base/coll_types.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct InfoIndex {
    int32_t lGroupKey;  // 0: records are grouped and range-filtered by it (a date, for example)
    int32_t lSecondKey; // 4: with the group key and the title it tells one record from another
    char reserved1[64];
    char szTitle[64]; // 72: zero-terminated when shorter than the field
    char reserved2[1092];
    // The server kind is 16 bits at 1228 and the content path starts at 1229: they share a byte,
    // and which of them an item carries is the server's choice.
    BYTE cServerKindLow; // 1228
    char szPath[116];    // 1229
    int32_t lLength;     // 1345
    int32_t lOffset;     // 1349

    WORD GetServerKind() const {
        return static_cast<WORD>(cServerKindLow | static_cast<BYTE>(szPath[0]) << 8);
    }
};
#pragma pack(pop)
static_assert(sizeof(InfoIndex) == 1353);
static_assert(offsetof(InfoIndex, szTitle) == 72);
static_assert(offsetof(InfoIndex, cServerKindLow) == 1228);
static_assert(offsetof(InfoIndex, lOffset) == 1349);

typedef CTypedPtrArray<CPtrArray, InfoIndex*> InfoIndexArray;

// A group key and owned copies of its records.
class InfoIndexSub {
public:
    InfoIndexSub() = default;
    InfoIndexSub(const InfoIndexSub& other);
    InfoIndexSub& operator=(const InfoIndexSub&) = delete;
    ~InfoIndexSub();

    int32_t lGroupKey = 0;
    InfoIndexArray arrRecords;
};

typedef CTypedPtrArray<CPtrArray, InfoIndexSub*> InfoIndexSubArray;

// Deletes the records the array holds and empties it.
void DeleteInfoRecords(InfoIndexArray& arrRecords);
