// Loading and saving a formula tree's files: a header (record count, version, the writing tree's
// title) and one record per item in a walk through the tree. The system file holds everything but
// the user's "自定义" groups, which go to the user-defined file.
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/formula_change_notice.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/config/archive_file.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_store.h"
#include "common/formula/value_kinds.h"

#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"

#include <cstring>

namespace {

// A formula that is not saved again.
constexpr DWORD kFormulaNotSaved = 0x8000;

// The switch that ends the move of user formulas out of the former single files.
bool FormerFilesMoved() {
    CString ini;
    ini.Format("%sUserSeting\\Formula.ini", GetUserPath(kUserPathSettings, 0).GetString());
    // A missing file or key reads as 0, which means that the move has not been done yet.
    return GetPrivateProfileInt("Formula", "DefineCover", 0, ini) != 0;
}

// Returns the whole content from the start. The rewind is needed because writing leaves the
// position at the end.
std::vector<BYTE> MemFileBytes(CMemFile& file) {
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

// Mode 1 loads and any other mode saves. A null or empty path means the system file of this tree.
// The user-defined file follows unless m_singleFile is 1. Its result is ignored, so a missing user
// file is no failure.
int CTreeCtrlFormula::SerializeFiles(int mode, LPCSTR path, IFormulaTreeManager* manager, int options) {
    const CString file = (path && *path) ? CString(path) : FormulaSystemFilePath(KindFileName());
    if (mode == 1) {
        // When the system file fails, the user-defined file is not read at all.
        if (!LoadOneFile(file, manager, options, nullptr, LoadNotice::Frequent))
            return 0;
        if (m_singleFile != 1)
            SerializeOneFile(1, "", manager, options, this);
        return 1;
    }
    if (!SaveOneFile(file, 0))
        return 0;
    if (m_singleFile != 1)
        SerializeOneFile(0, "", manager, options, this);
    return 1;
}

// Handles the user-defined file alone. Saving runs pass 1, which takes only the \"自定义\" groups
// from below the roots, and target matters only for loading.
int CTreeCtrlFormula::SerializeOneFile(int mode, LPCSTR path, IFormulaTreeManager* manager, int options,
                                       CTreeCtrlFormula* target) {
    const CString file = (path && *path) ? CString(path) : FormulaUserFilePath(KindFileName());
    if (mode == 1)
        return LoadOneFile(file, manager, options, target, LoadNotice::Frequent);
    return SaveOneFile(file, 1);
}

// LoadKind calls this with mode 1 and then with mode 0. The second call splits what the first one
// loaded: the former file is written back without the user's groups, and these go to the
// user-defined file. With m_singleFile at 1 both files get everything.
int CTreeCtrlFormula::MigrateFiles(int mode, LPCSTR path, IFormulaTreeManager* manager, int options) {
    const CString file = (path && *path) ? CString(path) : FormerFormulaFilePath(KindFileName());
    if (mode == 1)
        return LoadOneFile(file, manager, options, nullptr, LoadNotice::Silent);
    if (!SaveOneFile(file, 0))
        return 0;
    SerializeOneFile(0, "", manager, options, this);
    return 1;
}

// Reads one file into the tree that is to receive it and returns 1 only if the whole file was
// read. A manager outranks target and looks the tree up by the title in the header. If it finds
// none, nothing is read.
int CTreeCtrlFormula::LoadOneFile(const CString& path, IFormulaTreeManager* manager, int options,
                                  CTreeCtrlFormula* target, LoadNotice notice) {
    std::vector<BYTE> archive;
    if (!ReadFormulaFileArchive(path, archive))
        return 0;
    // On damage the records read before it stay in the tree.
    bool received = false;
    const BOOL read = LoadArchiveBytes(archive.data(), archive.size(), [&](CArchive& ar) {
        FormulaFileHeader header;
        header.Serialize(ar);
        // A refused header leaves received false. Without that flag the result would be 1, because
        // returning here is no read error.
        if (!header.IsValid() || header.count < 0)
            return;
        CTreeCtrlFormula* receiver = target ? target : this;
        if (manager)
            receiver = manager->FindTreeByTitle(header.signature);
        if (!receiver)
            return;
        // The mode of the loading tree decides this, even when another tree receives the records.
        if (m_mode == kTreeModeCheckBoxes)
            notice = LoadNotice::Silent;
        receiver->ReadRecords(ar, header.count, options, notice);
        received = true;
    });
    // Both are needed: read turns false on damage after some records were added, received stays
    // false when no tree took them.
    return read && received ? 1 : 0;
}

// Rebuilds the tree from a flat list, where each record's place follows from the last root and
// group before it. The levels root, group, formula, root give one root with a group that holds the
// formula, and then a second root.
void CTreeCtrlFormula::ReadRecords(CArchive& ar, int count, int options, LoadNotice notice) {
    HTREEITEM root = nullptr;
    HTREEITEM group = nullptr;
    for (int i = 0; i < count; ++i) {
        FormulaItemRecord record;
        record.Serialize(ar);
        CExpression* loaded = FormulaOfValue(record.value);
        // Set before the record enters the tree, so the mark is already on the loaded formula when
        // AddItemRecord gets it.
        if ((options & kLoadMarkNotStored) && loaded)
            loaded->SetFlag(kFormulaNotSaved);
        if (record.level == kItemLevelRoot) {
            root = AddItemRecord(nullptr, record, options, nullptr);
            // Otherwise formulas right after this root would land in a group of the root before
            // it.
            group = nullptr;
        } else if (record.level == kItemLevelGroup) {
            group = AddItemRecord(root, record, options, nullptr);
        } else {
            HTREEITEM item = AddItemRecord(group ? group : root, record, options, nullptr);
            // The value is taken from the item and not from the record, because an entry already
            // in the map under that name and kind may have taken the loaded one's place.
            CTreeGroup* data = item ? GetTreeGroup(item) : nullptr;
            CExpression* shown =
                data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
            if (notice == LoadNotice::Frequent && shown && shown->TestFlag(kFrequentFormula))
                ReportFormulaChange(data->value, 0, '+');
        }
    }
}

// Writes the archive in memory first and touches the disk only once it is complete. An embedded or
// empty tree writes nothing and returns 0, so a file on disk stays as it is.
int CTreeCtrlFormula::SaveOneFile(const CString& path, int userDefinedPass) {
    if (m_mode == kTreeModeEmbedded || GetCount() == 0)
        return 0;
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        FormulaFileHeader header;
        header.signature = m_title;
        header.Serialize(ar);
        int count = 0;
        WriteItems(ar, count, userDefinedPass);
        // Closing flushes the archive's buffer into the memory file. Before that the bytes would
        // be incomplete.
        ar.Close();
        std::vector<BYTE> archive = MemFileBytes(file);
        // The number of records is known only after the walk. It is the first field of the header,
        // so it is put over the first bytes here.
        std::memcpy(archive.data(), &count, sizeof(count));
        return WriteFormulaFileArchive(path, archive) ? 1 : 0;
    } catch (CException* e) {
        // The exception is thrown as a pointer and has to be released by whoever catches it.
        e->Delete();
        return 0;
    }
}

// In a check box tree an item is written if it or anything below it is checked. A checked formula
// thus brings its group and root along, which ReadRecords needs to place it.
bool CTreeCtrlFormula::WrittenInCheckTree(HTREEITEM item) const {
    if (m_mode != kTreeModeCheckBoxes)
        return true;
    if (GetCheckState(item) != 0)
        return true;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        if (WrittenInCheckTree(child))
            return true;
    }
    return false;
}

void CTreeCtrlFormula::WriteItems(CArchive& ar, int& count, int userDefinedPass) {
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        FormulaItemRecord record;
        record.text = GetItemText(root);
        // The kind comes from the root's title and is handed down to everything below it.
        record.kind = KindOfTitle(record.text);
        record.level = kItemLevelRoot;
        GetItemImage(root, record.image, record.selectedImage);
        if (WrittenInCheckTree(root)) {
            record.Serialize(ar);
            ++count;
        }
        // Also runs for a root that was left out. Nothing below it is written then, since such a
        // root has no checked descendant.
        WriteChildren(ar, root, record.kind, count, userDefinedPass);
    }
}

void CTreeCtrlFormula::WriteChildren(CArchive& ar, HTREEITEM parent, BYTE kind, int& count,
                                     int userDefinedPass) {
    // The two files differ only in the items right below the roots. The roots themselves are
    // written to both.
    const bool belowRoot = GetParentItem(parent) == nullptr;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        const CString text = GetItemText(child);
        const bool userGroup = text == kUserDefinedGroup;
        // With 均线 and 自定义 below a root, pass 0 takes 均线 and pass 1 takes 自定义. A single-file tree
        // takes both.
        const bool inPass =
            m_singleFile == 1 || ((belowRoot && userDefinedPass == 1) ? userGroup : !userGroup);
        // A skipped child is skipped with its whole subtree.
        if (!inPass || !WrittenInCheckTree(child))
            continue;
        FormulaItemRecord record;
        record.kind = kind;
        CTreeGroup* data = GetTreeGroup(child);
        CExpression* formula =
            data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
        if (formula) {
            // A formula always has the kind of the root it stands under.
            formula->kind = kind;
            record.value = data->value;
            // The formula's own name is stored, because the item's text can also show the
            // description.
            record.text = formula->name;
            record.level = kItemLevelFormula;
        } else {
            record.text = text;
            record.level = kItemLevelGroup;
        }
        GetItemImage(child, record.image, record.selectedImage);
        record.Serialize(ar);
        ++count;
        // Pass 0 lets the content of a user group through in the user-defined file too: its
        // formulas are not named like the group.
        WriteChildren(ar, child, kind, count, 0);
    }
}

// Fills the tree with one kind. Files come first, and the formula map steps in when the system
// file cannot be loaded. The roots of the kind and of the recycle bin exist afterwards in any
// case.
void CTreeCtrlFormula::LoadKind(CMapVariabile* formulaMap, LPCSTR title, BYTE kind) {
    if (!formulaMap)
        return;
    ClearKindRoots();
    m_kindFileName = title;
    // The user's groups move out of a former single file once; a user-defined file that exists is
    // newer than anything that file holds.
    if (!FormerFilesMoved() && !FormulaFileExists(FormulaUserFilePath(title))) {
        // Mode 1 loads the former file, mode 0 then writes it back in two parts. The order
        // matters, because the second call saves what stands in the tree.
        MigrateFiles(1, "", nullptr, 0);
        MigrateFiles(0, "", nullptr, 0);
        // The regular load below reads the files again, so the items of the former file must be
        // gone first.
        ClearKindRoots();
    }
    if (!SerializeFiles(1, "", nullptr, 0))
        FillFromFormulaMap(title, kind, 0);
    if (!FindRoot(title))
        InsertItem(title);
    if (!FindRoot(kTitleRecycleBin))
        InsertItem(kTitleRecycleBin);
    SelectItem(GetRootItem());
}
