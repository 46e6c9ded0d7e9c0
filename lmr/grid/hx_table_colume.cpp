#include "lmr/grid/hx_table_colume.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"

#include <algorithm>

namespace {

constexpr int kWidthCharsWithoutRecord = 7;

// The record's word, or a word of the descriptor's own; -1 becomes the resolved value either way.
UINT* ResolvedWord(int* recordWord, UINT resolved, BYTE ownBit, BYTE& ownFlags) {
    UINT* word = reinterpret_cast<UINT*>(recordWord);
    if (word == nullptr) {
        word = new UINT(static_cast<UINT>(-1));
        ownFlags |= ownBit;
    }
    if (*word == static_cast<UINT>(-1))
        *word = resolved;
    return word;
}

} // namespace

hxTableColume::hxTableColume(WORD id) : columnId(id), record(::GetColProperty(id)) {
    mask = ResolvedWord(record ? &record->columnMask : nullptr,
                        kColDefaultDataMask | GetColumnStyleBits(id) | GetColumnSortBits(id), kOwnsMask,
                        ownFlags);
    format = ResolvedWord(record ? &record->headerFormat : nullptr, kColDefaultHeaderFormat, kOwnsFormat,
                          ownFlags);
    text = GetColumnCaption(id);
    background = GetColumnBkColorRef(id);
    foreground = GetColorValueRef(record ? record->colorId : -1);
    // The grid reads the header cell's data word as the column it heads.
    data = static_cast<GridColumnDescriptor*>(this);
}

hxTableColume::~hxTableColume() {
    if (ownFlags & kOwnsMask)
        delete mask;
    if (ownFlags & kOwnsFormat)
        delete format;
}

CZovTableColProperty* hxTableColume::GetColProperty() {
    if (record == nullptr)
        record = ::GetColProperty(columnId);
    return record;
}

CString hxTableColume::GetCaption() {
    const CZovTableColProperty* found = GetColProperty();
    return found != nullptr ? found->caption : GetColumnCaption(columnId);
}

CString hxTableColume::GetCaption2() const {
    return record != nullptr ? record->caption : text;
}

UINT* hxTableColume::GetMaskRef() {
    CZovTableColProperty* found = GetColProperty();
    return found != nullptr ? reinterpret_cast<UINT*>(&found->dataMask) : GetColDataMaskRef(columnId);
}

UINT* hxTableColume::GetFormatRef() {
    CZovTableColProperty* found = GetColProperty();
    return found != nullptr ? reinterpret_cast<UINT*>(&found->dataFormat) : GetColDataFormatRef(columnId);
}

void hxTableColume::SetFormat(UINT value, bool toDictionary) {
    if (toDictionary)
        *GetColDataFormatRef(columnId) = value;
    else if (format != nullptr)
        *format = value;
}

void hxTableColume::SetMask(UINT value, bool toDictionary) {
    if (toDictionary)
        *GetColDataMaskRef(columnId) = value;
    else if (mask != nullptr)
        *mask = value;
}

int hxTableColume::GetWidthChars() const {
    return record != nullptr ? record->width : kWidthCharsWithoutRecord;
}

void hxTableColume::SaveColProperty(int widthChars) {
    CZovTableColProperty* found = GetColProperty();
    if (found == nullptr)
        return;
    // The stored width is one signed byte.
    found->width = static_cast<signed char>(std::clamp(widthChars, 0, 127));
    WriteColPropertyLine(columnId, *found,
                         found->entryGroup.IsEmpty() ? found->groupName : found->entryGroup);
}
