#pragma once
// The stored table of formulas (one file, keys and their values), and the header that formula and
// condition files put in front of their records.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CArchive;
class CComboBox;
class CExpValue;
class CMapVariabile;

struct FormulaFileHeader {
    static constexpr int kVersion = 100001001;

    // Count 0, the current version and the signature.
    void Init();
    void Serialize(CArchive& ar);
    // The version alone decides; the signature is not compared.
    bool IsValid() const { return version == kVersion; }

    int count = 0;
    int version = kVersion;
    CString signature = "HowAreYou!";
};

// Store notifications: a formula loaded with its flag 1 set is announced as (value, 0, 0, 43); each
// record read or written as (value, archive, 43) or (value, archive, 45).
constexpr int FormulaStoreRecordRead = 43;
constexpr int FormulaStoreRecordWritten = 45;
using FormulaLoadNotify = void (*)(CExpValue* value, int, int, int event);
using FormulaRecordNotify = void (*)(CExpValue* value, CArchive* ar, int event);

// Saves the table to the file, or loads the file into the table; the path defaults to
// "CompileFile.exp" in the settings folder. Saving writes a new file beside the target and renames it
// over the target, so a failed save leaves the old file as it was. Loading adds each key to the combo
// box when one is given and replaces a value stored under the same key; the records read before an
// error stay in the table. 1 on success, 0 otherwise (nothing to save included). The two pointers
// are handed to the constructor of each new formula.
int SaveOrLoadFormulaStore(BOOL save, CMapVariabile* table, void* unused1, void* unused2, CComboBox* keys,
                           LPCSTR path, FormulaLoadNotify loadNotify, FormulaRecordNotify recordNotify);

// The records of a store file from the archive into the table, as loading does; a damaged record
// raises the archive's exception with the records before it kept.
void ReadFormulaStore(CArchive& ar, CMapVariabile& table, void* unused1, void* unused2, CComboBox* keys,
                      FormulaLoadNotify loadNotify, FormulaRecordNotify recordNotify);
