/*
 * Holds one process-wide set of named groups, each a map from column id to an owned record, and
 * finds them by id, by name or through the group the quote reports have chosen. An id leads to a
 * map through GetColGroupMap, and GetColProperty then finds the record that the caption, mask and
 * format readers use. Records are handed out as raw pointers, so what leaves the dictionary early
 * is retired and freed with it. FreeColGroup writes a file-backed group before deleting it.
 */
#include "lmr/grid/column_dictionary.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/grid_item.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/close_callbacks.h"
#include "lmr/tables/process_texts.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr short kReportBackgroundColour = 4;
constexpr short kReportDynamicTextColour = 127;
constexpr int kInternalColumnWidth = 12;

void DeleteGroupRecords(CMapWordToPtrEx* group) {
    POSITION pos = group->GetStartPosition();
    while (pos != nullptr) {
        WORD id = 0;
        void* record = nullptr;
        group->GetNextAssoc(pos, id, record);
        // The map still holds the entry, so pos stays usable; RemoveAll drops the stale pointers
        // afterwards.
        delete static_cast<CZovTableColProperty*>(record);
    }
    group->RemoveAll();
}

void DeleteGroup(CMapWordToPtrEx* group) {
    DeleteGroupRecords(group);
    delete group;
}

// The dictionary owns its groups: a process that ends without freeing it (a test, a tool that
// wrote a store) must not leave them behind. Nothing is written back here; that is the freeing's
// work while the settings folder is still there.
struct ColumnDictionary {
    ~ColumnDictionary() {
        for (const auto& entry : groups)
            DeleteGroup(entry.second);
        for (CMapWordToPtrEx* group : retiredGroups)
            DeleteGroup(group);
    }

    std::unordered_map<std::string, CMapWordToPtrEx*> groups;
    // Records and groups that left the dictionary while tables may still point at them.
    std::vector<std::unique_ptr<CZovTableColProperty>> retiredRecords;
    std::vector<CMapWordToPtrEx*> retiredGroups;
    // The same groups by name for the formula library, which reads the field names of the groups.
    CMapStringToPtr directory;
};

// Built on first use, so it is ready whichever static initialiser asks first.
ColumnDictionary& Dictionary() {
    static ColumnDictionary dictionary;
    return dictionary;
}

struct ColumnRange {
    WORD first;
    WORD last;
    const char* group;
};

// Both ends belong to a range. Ids in the gaps, such as 11171 or 11757, have no group name, and a
// name here may have no registered group; either way the lookup by range gives null.
const ColumnRange kColumnRanges[] = {
    {10000, 10099, "股票行情字段"}, {11000, 11150, "明细表"},       {10101, 10150, "股票扩展行情"},
    {10203, 10502, "股票扩展行情"}, {11151, 11170, "股本数据"},     {11778, 11827, "level2"},
    {11172, 11221, "财务数据"},     {10152, 10201, "期货行情"},     {11726, 11755, "资讯/EMAIL字段"},
    {11223, 11322, "联动分析"},     {11324, 11523, "自定义"},       {11525, 11724, "内部使用"},
    {11829, 11838, "单笔撤单字段"}, {11840, 11849, "累计撤单字段"}, {11851, 11860, "买卖队列字段"},
};

bool IsCurrentGroupId(WORD id) {
    return id >= 10001 && id <= 10201;
}

bool InAny(WORD id, std::initializer_list<std::pair<WORD, WORD>> ranges) {
    for (const auto& [first, last] : ranges)
        if (id >= first && id <= last)
            return true;
    return false;
}

} // namespace

void FreeColGroup(const CString& name) {
    ColumnDictionary& dictionary = Dictionary();
    auto it = dictionary.groups.find(name.str());
    if (it == dictionary.groups.end())
        return;
    CMapWordToPtrEx* group = it->second;
    // The group leaves both maps before the write and the delete, so no lookup can return one that
    // is being freed.
    dictionary.groups.erase(it);
    dictionary.directory.RemoveKey(name);
    if (group->HasOption(kColGroupUsesFile)) {
        // One rewrite of the file per group: a line at a time made the shutdown rewrite it once
        // per column.
        std::vector<ColPropertyEntry> entries;
        POSITION pos = group->GetStartPosition();
        while (pos != nullptr) {
            WORD id = 0;
            void* record = nullptr;
            group->GetNextAssoc(pos, id, record);
            entries.push_back({id, static_cast<CZovTableColProperty*>(record)});
        }
        WriteColPropertySection(name, entries);
    }
    DeleteGroup(group);
}

void FreeColumnDictionary() {
    ColumnDictionary& dictionary = Dictionary();
    std::vector<CString> names;
    // Names are copied first because FreeColGroup erases from the map this loop walks.
    for (const auto& [name, group] : dictionary.groups)
        names.emplace_back(name.c_str());
    for (const CString& name : names)
        FreeColGroup(name);
    // Retired groups are freed without being written to the file.
    for (CMapWordToPtrEx* group : dictionary.retiredGroups)
        DeleteGroup(group);
    dictionary.retiredGroups.clear();
    dictionary.retiredRecords.clear();
}

CCloseBase* ColumnDictionaryCloser() {
    class Closer : public CCloseBase {
    public:
        void OnProgramClose() override { FreeColumnDictionary(); }
    };
    static Closer closer;
    return &closer;
}

CMapWordToPtrEx* NewColGroupMap() {
    return new CMapWordToPtrEx;
}

void RegisterColGroup(const CString& name, CMapWordToPtrEx* group) {
    if (group == nullptr || name.IsEmpty())
        return;
    // A new name gets a null slot here. Registering the same pointer again retires nothing;
    // otherwise the group would be both live and listed for deletion.
    CMapWordToPtrEx*& slot = Dictionary().groups[name.str()];
    if (slot != nullptr && slot != group)
        Dictionary().retiredGroups.push_back(slot);
    slot = group;
    Dictionary().directory.SetAt(name, group);
}

const CMapStringToPtr* GetColGroupDirectory() {
    return &Dictionary().directory;
}

CMapWordToPtrEx* FindColGroupMap(const CString& name) {
    const auto& groups = Dictionary().groups;
    auto it = groups.find(name.str());
    return it != groups.end() ? it->second : nullptr;
}

bool FindAnyColGroup() {
    return !Dictionary().groups.empty();
}

// The report that set its field group last names the group of the quote fields for everyone.
void SetCurrentColGroup(const CString& name) {
    // The name is kept outside the dictionary, so the choice outlives FreeColumnDictionary.
    QuoteFieldGroupName() = name;
}

CString GetCurrentColGroup() {
    return QuoteFieldGroupName();
}

CString GetColGroupName(WORD id) {
    for (const ColumnRange& range : kColumnRanges)
        if (id >= range.first && id <= range.last)
            return range.group;
    return CString();
}

// The chosen group answers for its ids even when it lacks the one asked: with 国内期货 chosen, 10102
// gives that map, and GetColProperty then finds no record there and does not try 股票扩展行情.
CMapWordToPtrEx* GetColGroupMap(WORD id) {
    // Before any quote report chose a group (a ranking or an analysis report opened from a chart
    // page), the quote columns still have their records: those of the group their range names.
    if (IsCurrentGroupId(id))
        if (CMapWordToPtrEx* current = FindColGroupMap(GetCurrentColGroup()))
            return current;
    return FindColGroupMap(GetColGroupName(id));
}

CZovTableColProperty* GetColProperty(WORD id) {
    CMapWordToPtrEx* group = GetColGroupMap(id);
    if (group == nullptr)
        return nullptr;
    if (CZovTableColProperty* record = group->FindColProperty(id))
        return record;
    if (group->GetKind() != kColGroupInternal)
        return nullptr;
    // An internal column is made when first asked for. The group owns the record from here on, so
    // the next call returns the same one.
    auto* record = new CZovTableColProperty(id, -1, -1, -1, -1, -1, kInternalColumnWidth);
    group->AddColProperty(id, record, "内部使用");
    return record;
}

// Looks without creating, so an internal id gives false until GetColProperty has been called for
// it.
bool HasColProperty(WORD id) {
    const CMapWordToPtrEx* group = GetColGroupMap(id);
    return group != nullptr && group->FindColProperty(id) != nullptr;
}

CString GetColumnCaption(WORD id) {
    const CZovTableColProperty* record = GetColProperty(id);
    return record != nullptr ? record->caption : CString("无");
}

// The pointer leads into the live record: a write through it changes the column for whoever shares
// the record, and it is valid as long as the record is.
UINT* GetColPropertyMaskRef(WORD id) {
    CZovTableColProperty* record = GetColProperty(id);
    return record != nullptr ? reinterpret_cast<UINT*>(&record->columnMask) : nullptr;
}

UINT* GetColPropertyFormatRef(WORD id) {
    CZovTableColProperty* record = GetColProperty(id);
    return record != nullptr ? reinterpret_cast<UINT*>(&record->headerFormat) : nullptr;
}

UINT* GetColDataMaskRef(WORD id) {
    CZovTableColProperty* record = GetColProperty(id);
    return record != nullptr ? reinterpret_cast<UINT*>(&record->dataMask) : StaticIntRef(kColDefaultDataMask);
}

UINT* GetColDataFormatRef(WORD id) {
    CZovTableColProperty* record = GetColProperty(id);
    return record != nullptr ? reinterpret_cast<UINT*>(&record->dataFormat)
                             : StaticIntRef(kColDefaultDataFormat);
}

DWORD GetColumnStyleBits(WORD id) {
    // The first match wins: 10049 gives 0x400, 10050 gives 0x600, 10216 gives 0x18000000, and an
    // id in none of the lists, such as 10047, gives 0x100.
    if (InAny(id, {{10048, 10049},
                   {10053, 10056},
                   {11001, 11001},
                   {11003, 11004},
                   {11021, 11028},
                   {11042, 11043},
                   {11061, 11061},
                   {11066, 11066}}))
        return 0x400;
    if (id == 10050)
        return 0x600;
    if (id == 10057 || id == 11002 || id == 11007)
        return 0xC00;
    if (InAny(id, {{10128, 10146}, {10204, 10215}, {10228, 10236}}))
        return 0x10000000;
    if (InAny(id, {{10216, 10227}}))
        return 0x18000000;
    return 0x100;
}

DWORD GetColumnSortBits(WORD id) {
    if (id == 10047 || id == 11000 || id == 11020 || id == 11040 || id == 11060)
        return 0x10000;
    if (id == 11068)
        return 0x2000000;
    return 0x20000;
}

COLORREF* GetColumnBkColorRef(WORD /*id*/) {
    return &SettingsColourEntry(kReportBackgroundColour).colour;
}

COLORREF* GetColorValueRef(int colorId) {
    // The range is checked before the cast to short, which would turn 65535 into -1. An id of -1
    // goes straight to the fallback colour.
    ColorProperty* entry = colorId >= 0 && colorId <= 0x7FFF
                               ? GetPublicData()->GetColorProperty(static_cast<short>(colorId))
                               : nullptr;
    return entry != nullptr ? &entry->colour : &SettingsColourEntry(kReportDynamicTextColour).colour;
}

namespace {

// groupName is set once a child with a record is found, so a parent whose children are all missing
// stays a plain column. Children are borrowed pointers, and a second call would add them again.
template <typename Lookup>
void LinkChildren(Lookup lookup, const CString& spanCaption, WORD parentId,
                  std::initializer_list<int> childIds) {
    CZovTableColProperty* parent = lookup(parentId);
    if (parent == nullptr)
        return;
    for (int childId : childIds) {
        if (childId == 0 || childId == -1)
            break;
        if (CZovTableColProperty* child = lookup(static_cast<WORD>(childId))) {
            parent->groupName = spanCaption;
            parent->children.Add(child);
        }
    }
}

} // namespace

void LinkColChildren(const CString& spanCaption, WORD parentId, std::initializer_list<int> childIds) {
    LinkChildren([](WORD id) { return GetColProperty(id); }, spanCaption, parentId, childIds);
}

void LinkColChildrenIn(CMapWordToPtrEx* group, const CString& spanCaption, WORD parentId,
                       std::initializer_list<int> childIds) {
    LinkChildren([group](WORD id) { return group->FindColProperty(id); }, spanCaption, parentId, childIds);
}

void RemoveColProperty(WORD id) {
    // Uses the id's range group, not the chosen one, because RemoveColPropertyLine deletes from
    // the section of that same name.
    CMapWordToPtrEx* group = FindColGroupMap(GetColGroupName(id));
    if (group == nullptr || !group->HasOption(kColGroupUsesFile))
        return;
    if (CZovTableColProperty* record = group->FindColProperty(id)) {
        RemoveColPropertyLine(id);
        // The retired list takes ownership here. Once the key is removed below, deleting the group
        // cannot free the record a second time.
        RetireColProperty(record);
    }
    group->RemoveKey(id);
}

// Takes ownership, so a record may be handed over once and must not stay in a group that will be
// deleted.
void RetireColProperty(CZovTableColProperty* record) {
    Dictionary().retiredRecords.emplace_back(record);
}
