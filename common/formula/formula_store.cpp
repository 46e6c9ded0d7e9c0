/*
 * Writes a table of formulas to an archive file and reads it back, and handles the header used by
 * formula and condition files. The public entry point picks the path and branches to saving or
 * loading. A store is a count followed by records of key, marker byte and value, so writer and
 * reader must agree on that order. A loaded value belongs to the table once it is stored there,
 * and until then a failure frees it.
 */
#include "common/formula/formula_store.h"

#include "common/config/archive_file.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/base/archive.h"
#include "platform/controls/combo_box.h"

#include <memory>

namespace {

// The most records a formula store may announce.
constexpr int kMaxStoredFormulas = 32767;
// The formula flag that asks for the load notification.
constexpr DWORD FormulaNotifyOnLoad = 1;

// What a stored value's marker byte announces.
constexpr BYTE StoredNothing = 0;
constexpr BYTE StoredFormula = 1;
constexpr BYTE StoredCondition = 2;

CString FormulaStorePath(LPCSTR path) {
    if (path && *path)
        return path;
    CString text;
    text.Format("%sCompileFile.exp", GetUserPath(kUserPathSettings, 0).GetString());
    return text;
}

// Null values are not written, so a first pass counts the others: the reader takes exactly as many
// records as the count announces. The marker is not written here, so it has to be the first byte
// that the value's own Serialize stores.
void WriteFormulaStore(CArchive& ar, CMapVariabile& table, FormulaRecordNotify recordNotify) {
    int count = 0;
    CString key;
    CValue* value = nullptr;
    for (POSITION pos = table.GetStartPosition(); pos;) {
        table.GetNextAssoc(pos, key, value);
        if (value)
            ++count;
    }
    ar << count;
    for (POSITION pos = table.GetStartPosition(); pos;) {
        table.GetNextAssoc(pos, key, value);
        if (!value)
            continue;
        ar << key;
        value->Serialize(ar);
        if (recordNotify)
            recordNotify(static_cast<CExpValue*>(value), &ar, FormulaStoreRecordWritten);
    }
}

int SaveFormulaStore(CMapVariabile& table, const CString& path, FormulaRecordNotify recordNotify) {
    // An empty table counts as nothing to save, and a store already on disk is left untouched.
    if (table.GetCount() == 0)
        return 0;
    // The old store is replaced only once the new one is whole.
    return SaveArchiveFile(path, [&](CArchive& ar) { WriteFormulaStore(ar, table, recordNotify); }) ? 1 : 0;
}

// One record: the key, the marker and what it announces. The value is kept only once it is whole.
void ReadFormulaStoreRecord(CArchive& ar, CMapVariabile& table, void* unused1, void* unused2, CComboBox* keys,
                            FormulaLoadNotify loadNotify, FormulaRecordNotify recordNotify) {
    CString key;
    BYTE marker = 0;
    ar >> key >> marker;
    // Such a record uses up one of the count but adds no key to the combo box and replaces nothing
    // in the table.
    if (marker == StoredNothing)
        return;
    std::unique_ptr<CExpValue> value;
    if (marker == StoredFormula) {
        auto* formula = new CExpression(unused1, unused2, nullptr);
        value = std::make_unique<CExpValue>(formula);
        formula->SetName(key);
        value->Serialize(ar);
    } else if (marker == StoredCondition) {
        value = std::make_unique<CExpValue>();
        value->flags = ExpValueConditionForm;
        value->Serialize(ar);
    } else {
        // A record carries no length, so an unknown one cannot be skipped to reach the next.
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    if (keys)
        keys->AddString(key);
    CValue* old = nullptr;
    // The old value is deleted only after the new one was read whole, so a damaged record does not
    // cost the table its existing entry.
    if (table.Lookup(key, old)) {
        table.RemoveKey(key);
        delete old;
    }
    CExpValue* stored = value.release();
    table.SetAt(key, stored);
    CExpression* formula = stored->GetExpression();
    if (loadNotify && marker == StoredFormula && formula && formula->TestFlag(FormulaNotifyOnLoad))
        loadNotify(stored, 0, 0, FormulaStoreRecordRead);
    // The archive now stands just behind this record. Whatever a callback adds at save time must
    // be read back here in full, or the next key is read from the wrong place.
    if (recordNotify)
        recordNotify(stored, &ar, FormulaStoreRecordRead);
}

int LoadFormulaStore(CMapVariabile& table, const CString& path, void* unused1, void* unused2, CComboBox* keys,
                     FormulaLoadNotify loadNotify, FormulaRecordNotify recordNotify) {
    const BOOL read = LoadArchiveFile(path, [&](CArchive& ar) {
        ReadFormulaStore(ar, table, unused1, unused2, keys, loadNotify, recordNotify);
    });
    return read ? 1 : 0;
}

} // namespace

void ReadFormulaStore(CArchive& ar, CMapVariabile& table, void* unused1, void* unused2, CComboBox* keys,
                      FormulaLoadNotify loadNotify, FormulaRecordNotify recordNotify) {
    int count = 0;
    ar >> count;
    // 32767 is still accepted; 32768 raises the exception before a record is read or the table
    // changes.
    if (count < 0 || count > kMaxStoredFormulas)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i)
        ReadFormulaStoreRecord(ar, table, unused1, unused2, keys, loadNotify, recordNotify);
}

void FormulaFileHeader::Init() {
    count = 0;
    version = kVersion;
    signature = "HowAreYou!";
}

// The header has no field marks, so both branches must keep the same order.
void FormulaFileHeader::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << count << version << signature;
    else
        ar >> count >> version >> signature;
}

int SaveOrLoadFormulaStore(BOOL save, CMapVariabile* table, void* unused1, void* unused2, CComboBox* keys,
                           LPCSTR path, FormulaLoadNotify loadNotify, FormulaRecordNotify recordNotify) {
    if (!table)
        return 0;
    const CString target = FormulaStorePath(path);
    if (save)
        return SaveFormulaStore(*table, target, recordNotify);
    return LoadFormulaStore(*table, target, unused1, unused2, keys, loadNotify, recordNotify);
}
