#pragma once
// "Union.exp", the saved combined conditions: the formula files' header tagged "组合条件", then one
// slot per condition (a presence byte, and the condition when it is 1).
#include "common/formula/selection_conditions.h"
#include "formix/tree/union_file_slots.h"

#include "platform/base/carray.h"
#include "platform/base/cstring.h"

using UnionConditionList = CArray<UnionSelCondition*, UnionSelCondition*>;

// Appends the file's conditions to the list (owned by the caller). 1 when the whole file was read;
// 0 when it is missing, of another version or damaged, with the conditions read before the damage.
int LoadUnionFile(LPCSTR path, UnionConditionList& into);
// Writes every slot of the list, a null entry as an empty slot. The file is written beside the target
// and replaces it only once complete, so a failed save leaves the old file. 1 when written.
int SaveUnionFile(LPCSTR path, const UnionConditionList& conditions);

// The saved list of a picking window: what the file held, and the rule for writing it back. A file
// that could not be read is not overwritten with what little was read unless the user changed the
// list, and then the old file is first kept beside it as "Union.exp.bak".
class UnionConditionStore {
public:
    explicit UnionConditionStore(CString path = DefaultUnionFilePath()) : m_path(std::move(path)) {}
    UnionConditionStore(const UnionConditionStore&) = delete;
    UnionConditionStore& operator=(const UnionConditionStore&) = delete;
    ~UnionConditionStore() { Clear(); }

    int Load();
    // Writes the list unless a damaged file is still untouched; 1 when the file holds the list.
    int Save();
    // Writes the given slots (not owned) under the same rule; the tree of a picking window keeps its
    // conditions itself.
    int SaveSlots(const UnionConditionList& slots);
    void MarkChanged() { m_changed = true; }
    void Clear();

    UnionConditionList& List() { return m_list; }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
    UnionConditionList m_list;
    bool m_loadFailed = false;
    bool m_changed = false;
};
