/*
 * Reads or writes the block in one fixed order, which both directions must share.
 */
#include "lmr/views/page_extra_block.h"

#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"

void SerializePageExtra(CArchive& ar, CString& text, LONG& value, StockLinkParam* record) {
    if (ar.IsStoring())
        ar << text << value;
    else
        ar >> text >> value;
    record->Serialize(ar);
}

void SerializePageExtra(CArchive& ar, CString& text, WORD& value, StockLinkParam* record) {
    // A loaded value keeps only its low 16 bits: 0x12345 becomes 0x2345.
    LONG wide = value;
    SerializePageExtra(ar, text, wide, record);
    value = static_cast<WORD>(wide);
}
