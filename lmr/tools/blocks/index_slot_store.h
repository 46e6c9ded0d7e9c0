#pragma once
// The status bar's index slots: per market class four instruments the user picked to replace an
// index of the strip (slots 0 to 2 are picked, slot 3 never). The store lives as long as the run and
// is written whole after every change to "UserDefineIndex\IndexSlot.dat"; it is never read back.
#include "platform/base/win_types.h"

class CArchive;
class CString;
struct StockUserInfo;

// The first record of the files the program writes through a temporary file with the archive.
#pragma pack(push, 1)
struct ArchiveFileHeader {
    LONG tag;
    LONG version;
    LONG reserved[2];

    // Tag 0, version 1, reserved 0.
    void Init();
    // The four words in order.
    void Serialize(CArchive& ar);
};
#pragma pack(pop)
static_assert(sizeof(ArchiveFileHeader) == 16);

// Copies the instrument into the slot of the current class (0x1000) and saves the store; nothing for
// a null instrument or a slot other than 0, 1 or 2. False when the store could not be saved, the file
// then left as it was.
bool SetIndexSlot(const StockUserInfo* stock, int slot);
// Where the store is written.
CString IndexSlotFile();
