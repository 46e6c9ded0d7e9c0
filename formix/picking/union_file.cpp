/*
 * Converts the list of combined conditions to and from its file, and guards an unreadable file
 * against being overwritten. The free functions do the reading and writing and report 1 or 0,
 * turning archive and file exceptions into 0. The store calls them and remembers whether the last
 * load failed on an existing file, which decides what a later save may do.
 */
#include "formix/picking/union_file.h"

#include "common/formula/formula_store.h"

#include "platform/base/archive.h"
#include "platform/base/file_functions.h"
#include "platform/window/mirror_file.h"

#include <memory>

namespace {

constexpr char kUnionFileTag[] = "组合条件";
constexpr int kUnionArchiveBuffer = 4096;

void WriteUnionSlots(CArchive& ar, const UnionConditionList& conditions) {
    for (INT_PTR i = 0; i < conditions.GetSize(); ++i) {
        UnionSelCondition* condition = conditions[i];
        const BYTE present = condition ? 1 : 0;
        ar << present;
        if (condition)
            condition->Serialize(ar);
    }
}

bool FileExists(LPCSTR path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

int LoadUnionFile(LPCSTR path, UnionConditionList& into) {
    CFile file;
    if (!path || !*path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    CArchive ar(&file, CArchive::load, kUnionArchiveBuffer);
    try {
        // Each finished condition passes from the smart pointer to the list at once, so the caller
        // must delete the entries even when the result is 0.
        if (ReadUnionSlots(
                ar, [&into](std::unique_ptr<UnionSelCondition> condition) { into.Add(condition.release()); }))
            return 1;
    } catch (CException* e) {
        e->Delete();
    }
    // A header of another version or a damaged record: what was read before stays in the list.
    ar.Abort();
    return 0;
}

int SaveUnionFile(LPCSTR path, const UnionConditionList& conditions) {
    if (!path || !*path)
        return 0;
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
        return 0;
    try {
        {
            CArchive ar(&file, CArchive::store, kUnionArchiveBuffer);
            FormulaFileHeader header;
            header.Init();
            header.signature = kUnionFileTag;
            header.Serialize(ar);
            WriteUnionSlots(ar, conditions);
            // Closing flushes the buffered bytes. This has to happen before the seek below,
            // because the count is written straight to the file, past the archive.
            ar.Close();
        }
        // The header went out with count 0: the slots are counted only once written.
        const int count = static_cast<int>(conditions.GetSize());
        // The count is the first field of the header, so it is overwritten in place. Null slots
        // are included: three slots with one null give 3.
        file.SeekToBegin();
        file.Write(&count, sizeof(count));
        file.Close();
        return 1;
    } catch (CException* e) {
        e->Delete();
    }
    file.Abort();
    return 0;
}

int UnionConditionStore::Load() {
    Clear();
    const int loaded = LoadUnionFile(m_path, m_list);
    // A missing file also loads as 0 but is no failure, so the next save may create it.
    m_loadFailed = !loaded && FileExists(m_path);
    m_changed = false;
    return loaded;
}

int UnionConditionStore::Save() {
    return SaveSlots(m_list);
}

int UnionConditionStore::SaveSlots(const UnionConditionList& slots) {
    if (m_loadFailed) {
        if (!m_changed)
            return 0;
        const CString kept = m_path + ".bak";
        // The copy must succeed before the flag is cleared, otherwise the next save would
        // overwrite the only original. FALSE lets it replace an earlier backup.
        if (!CopyFile(m_path, kept, FALSE))
            return 0;
        m_loadFailed = false;
    }
    return SaveUnionFile(m_path, slots);
}

void UnionConditionStore::Clear() {
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
        delete m_list[i];
    m_list.RemoveAll();
}
