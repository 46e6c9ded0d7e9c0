/*
 * Builds column records and enters them in a group, which maps each id to its record and lists the
 * ids in order of entry. A record built from an id starts with that number as its caption, and
 * AddColProperty then fills it from the property file or the string table. Lookups return the
 * stored pointer, or null for an unknown id.
 */
#include "lmr/grid/zov_table_col_property.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"

#include <cstdlib>

CZovTableColProperty::CZovTableColProperty(WORD id, int dataMaskValue, int dataFormatValue,
                                           int columnMaskValue, int headerFormatValue, int colorIdValue,
                                           int widthValue)
    : dataMask(dataMaskValue == -1 ? kColDefaultDataMask : dataMaskValue),
      dataFormat(dataFormatValue == -1 ? kColDefaultDataFormat : dataFormatValue),
      columnMask(columnMaskValue), headerFormat(headerFormatValue), colorId(colorIdValue),
      width(static_cast<signed char>(widthValue)) {
    caption.Format("%u", static_cast<unsigned>(id));
}

CZovTableColProperty::CZovTableColProperty(const ColPropertyInit& init)
    : caption(init.caption), dataMask(init.dataMask == -1 ? kColDefaultDataMask : init.dataMask),
      dataFormat(init.dataFormat == -1 ? kColDefaultDataFormat : init.dataFormat),
      columnMask(init.columnMask), headerFormat(init.headerFormat), colorId(-1),
      width(static_cast<signed char>(init.width)) {}

void CMapWordToPtrEx::AddColProperty(WORD id, CZovTableColProperty* record, const CString& groupName) {
    CString line;
    // Each step runs only if the one before succeeded, so a missing or unusable line leads to the
    // string table.
    const bool fromFile = HasOption(kColGroupUsesFile) && ReadColPropertyCfg(id, line, groupName) &&
                          ApplyColPropertyLine(line, *record, HasOption(kColGroupKeepsCaption));
    if (!fromFile) {
        // The caption names its string: the id itself for a built-in record.
        CString loaded;
        if (loaded.LoadString(static_cast<UINT>(std::atoi(record->caption))))
            record->caption = loaded;
    }
    record->groupName = groupName;
    record->entryGroup = groupName;
    // Retired before SetAt overwrites the only pointer the map has to it. Entering the same record
    // again must not retire it.
    if (CZovTableColProperty* earlier = FindColProperty(id); earlier != nullptr && earlier != record)
        RetireColProperty(earlier);
    m_ids.Add(id);
    SetAt(id, record);
}

void CMapWordToPtrEx::PutColProperty(WORD id, CZovTableColProperty* record) {
    m_ids.Add(id);
    SetAt(id, record);
}

CZovTableColProperty* CMapWordToPtrEx::FindColProperty(WORD id) const {
    void* record = nullptr;
    return Lookup(id, record) ? static_cast<CZovTableColProperty*>(record) : nullptr;
}

void CMapWordToPtrEx::SetOptions(DWORD set, DWORD clear) {
    // Option 1 becomes bit 16, clear of the kind bits below. A bit both set and cleared ends up
    // cleared.
    m_flags |= (set & 0xFFFF) << 16;
    m_flags &= ~((clear & 0xFFFF) << 16);
}
