#pragma once
// "PrompList.dat": the information prompts the server pushed, kept in the per-server folder
// Temp\<server address>\2\ as section "PROMP" of an INI file. "LISTCOUNT" slots form a ring whose
// next slot to write is "LIST"; each slot holds one 340-byte prompt record as letter pairs. The file
// is the user's to edit, so every slot is checked before its fields are read.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <array>
#include <vector>

constexpr size_t kPromptRecordSize = 340;
constexpr int kPromptTempFolderKind = 2;

// One pushed prompt as it was kept; only the fields named here are read, the rest is carried.
struct PromptRecord {
    std::array<BYTE, kPromptRecordSize> bytes{};

    LONG InfoId() const;
    // The information item's path, ending at its first zero byte within its field.
    CString ItemPath() const;
    LONG Date() const; // YYYYMMDD
    LONG Time() const; // HHMMSS
    CString Title() const;
    // The right the account needs to open it; 0 for none.
    LONG RightId() const;
};

// The list file of the server's folder; empty without an address or with one that is no folder name.
CString PromptListFile(const CString& strServerAddress);
// The kept prompts, newest slot first (the ring read backwards from "LIST"); slots that are missing,
// empty or shorter than a record are left out. Counts outside 0..1000 read as "LIST" 0 and
// "LISTCOUNT" 20.
std::vector<PromptRecord> ReadPromptList(const CString& strFile);
// "2024年01月05日09:30:05  " and the title: the line the list sorts newest first.
CString PromptLineText(const PromptRecord& record);
// The information column the prompt points at: its item's file name without folder and extension;
// empty when that name could not stand as an INI key and value ("[", "]", "=", ";", separators,
// control characters).
CString PromptColumnName(const PromptRecord& record);

// The information id of the prompt opened last (by the prompt pop-up or the message list), which
// the information list selects when it next fills; -1 when none waits.
extern int SelectedPushInfoIndex;
